#include "engine/codec/JsonConverter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/codec/CodecError.h"
#include "engine/codec/JsonStream.h"
#include "engine/codec/JsonValue.h"
#include "engine/codec/MessagePackWriter.h"
#include "engine/codec/Utf8.h"
#include "engine/codec/ValueTape.h"

namespace engine::codec {

namespace {

using Entries = std::vector<ValueTape::Entry>;

// The tape's scalars and keys are MessagePack already. They are copied between the headers, spans that
// lie next to each other in the tape in one piece (a row's keys and scalar values are one span).
class MessagePackCopier {
public:
    explicit MessagePackCopier(MessagePackWriter& writer) : _writer(writer) {}

    void Write(ValueTape& tape, std::uint32_t node, Entries& entries) {
        switch (tape.KindOf(node)) {
            case ValueTape::Kind::Scalars:
            case ValueTape::Kind::Member:
                Copy(tape.ScalarsOf(node));
                return;
            case ValueTape::Kind::Key:
                return;  // never a value: its value is the next node
            case ValueTape::Kind::Array: {
                Flush();
                _writer.WriteArrayHeader(tape.Count(node));
                std::uint32_t child = node + 1;
                for (std::uint32_t left = tape.Count(node); left > 0;
                     left -= tape.Elements(child), child = tape.Next(child)) {
                    Write(tape, child, entries);
                }
                return;
            }
            case ValueTape::Kind::Object: {
                const std::size_t base = entries.size();
                const std::size_t count = tape.AppendEntries(node, entries);
                Flush();
                _writer.WriteMapHeader(count);
                for (std::size_t i = 0; i < count; ++i) {
                    const ValueTape::Entry entry = entries[base + i];  // nested objects grow the vector
                    Copy(tape.KeyOf(entry.key));
                    Write(tape, entry.value, entries);
                }
                entries.resize(base);
                return;
            }
        }
    }

    void Flush() {
        if (_start != _end) _writer.WriteRaw({_start, _end});
        _start = _end = nullptr;
    }

private:
    void Copy(ByteSpan bytes) {
        if (bytes.data() != _end) {
            Flush();
            _start = bytes.data();
        }
        _end = bytes.data() + bytes.size();
    }

    MessagePackWriter& _writer;
    const std::uint8_t* _start = nullptr;
    const std::uint8_t* _end = nullptr;
};

// JSON text written into a buffer grown ahead.
class TextOut {
public:
    explicit TextOut(std::size_t expected) { _text.resize(expected); }

    TextOut& operator+=(char c) {
        *Room(1) = c;
        ++_size;
        return *this;
    }
    TextOut& operator+=(std::string_view text) {
        Append(text.data(), text.size());
        return *this;
    }
    void Append(const char* data, std::size_t length) {
        if (length == 0) return;
        std::memcpy(Room(length), data, length);
        _size += length;
    }
    std::string Take() {
        _text.resize(_size);
        return std::move(_text);
    }

private:
    char* Room(std::size_t length) {
        if (_text.size() - _size < length) _text.resize(std::max(_text.size() * 2, _size + length));
        return _text.data() + _size;
    }

    std::string _text;
    std::size_t _size = 0;
};

// A JSON string as the document writer escapes it: quote, backslash and control characters only.
void WriteJsonString(std::string_view text, std::size_t at, TextOut& out) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;  // start of the bytes not yet copied
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text.data() + i, text.data() + text.size());
            if (length == 0)
                throw DecodeError("MessagePack at byte " + std::to_string(at) +
                                  ": a string is not valid UTF-8");
            i += length;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        out.Append(text.data() + plain, i - plain);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += Hex[c >> 4];
                out += Hex[c & 0xf];
                break;
        }
        plain = ++i;
    }
    out.Append(text.data() + plain, text.size() - plain);
    out += '"';
}

template <class T>
void WriteNumber(T value, TextOut& out) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.Append(digits, static_cast<std::size_t>(end - digits));
}

// The next scalar of `value`, whose bytes start at `offset` of the data read.
void WriteScalar(MessagePackReader& value, std::size_t offset, TextOut& out) {
    switch (value.PeekType()) {
        case MessagePackType::Nil:
            value.ReadNil();
            out += "null";
            return;
        case MessagePackType::Boolean:
            out += value.ReadBool() ? "true" : "false";
            return;
        case MessagePackType::Integer: {
            const MessagePackReader::Integer integer = value.ReadAnyInteger();
            if (integer.negative)
                WriteNumber(integer.signedValue, out);
            else
                WriteNumber(integer.unsignedValue, out);
            return;
        }
        case MessagePackType::Float: {
            // The document writer's form: shortest round trip, "5.0" for a whole number, null for NaN
            // and the infinities; written by the document library's own routine.
            const double number = value.ReadDouble();
            if (!std::isfinite(number)) {
                out += "null";
            } else {
                char digits[64];
                const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, number);
                out.Append(digits, static_cast<std::size_t>(end - digits));
            }
            return;
        }
        case MessagePackType::String: {
            const std::size_t at = offset + value.Position();
            WriteJsonString(value.ReadStringView(), at, out);
            return;
        }
        default:
            value.Skip();  // the tape holds no other scalar
            return;
    }
}

void WriteJson(ValueTape& tape, std::uint32_t node, TextOut& out, Entries& entries) {
    switch (tape.KindOf(node)) {
        case ValueTape::Kind::Scalars:
        case ValueTape::Kind::Member: {
            MessagePackReader scalars(tape.ScalarsOf(node));
            const std::uint32_t count = tape.KindOf(node) == ValueTape::Kind::Member ? 1 : tape.Count(node);
            for (std::uint32_t i = 0; i < count; ++i) {
                if (i > 0) out += ',';
                WriteScalar(scalars, tape.ScalarsOffset(node), out);
            }
            return;
        }
        case ValueTape::Kind::Key:
            return;  // never a value: its value is the next node
        case ValueTape::Kind::Array: {
            out += '[';
            std::uint32_t child = node + 1;
            for (std::uint32_t left = tape.Count(node); left > 0;
                 left -= tape.Elements(child), child = tape.Next(child)) {
                if (child != node + 1) out += ',';
                WriteJson(tape, child, out, entries);
            }
            out += ']';
            return;
        }
        case ValueTape::Kind::Object: {
            const std::size_t base = entries.size();
            const std::size_t count = tape.AppendEntries(node, entries);
            out += '{';
            for (std::size_t i = 0; i < count; ++i) {
                const ValueTape::Entry entry = entries[base + i];  // nested objects grow the vector
                if (i > 0) out += ',';
                MessagePackReader key(tape.KeyOf(entry.key));
                WriteScalar(key, tape.Offset(entry.key), out);
                out += ':';
                WriteJson(tape, entry.value, out, entries);
            }
            out += '}';
            entries.resize(base);
            return;
        }
    }
}

// The conversion through the value tape, which names the byte and the kind of every fault.
Bytes ReferenceToMessagePack(std::string_view json, std::size_t maxDepth) {
    ValueTape tape = ValueTape::FromJson(json, maxDepth);
    MessagePackWriter writer;
    writer.Reserve(tape.EncodedSize() + 5 * tape.ContainerCount());  // 5: the longest header
    Entries entries;
    MessagePackCopier copier(writer);
    copier.Write(tape, ValueTape::Root, entries);
    copier.Flush();
    return writer.Take();
}

}  // namespace

Bytes JsonConverter::ToMessagePack(std::string_view json, std::size_t maxDepth) {
    if (std::optional<Bytes> streamed = detail::StreamJsonToMessagePack(json, maxDepth)) return std::move(*streamed);
    {
        JsonText text;
        if (text.Parse(json, maxDepth)) {
            MessagePackWriter writer;
            writer.Reserve(json.size() + 16);  // as long as the text, or shorter, but for floats
            text.Root().WriteMessagePack(writer);
            return writer.Take();
        }
    }
    // The reference decides what the parser refused, and names the fault. Every text the parser
    // accepts, the reference accepts with the same value.
    return ReferenceToMessagePack(json, maxDepth);
}

std::string JsonConverter::ToJson(ByteSpan messagePack, std::size_t maxDepth) {
    MessagePackReader reader(messagePack, maxDepth);
    ValueTape tape = ValueTape::FromMessagePack(reader);
    if (!reader.End()) reader.Fail(reader.Position(), "bytes left after the value");
    TextOut json(tape.EncodedSize() + tape.EncodedSize() / 2 + 16);
    Entries entries;
    WriteJson(tape, ValueTape::Root, json, entries);
    return json.Take();
}

}  // namespace engine::codec
