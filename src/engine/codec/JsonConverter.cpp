#include "engine/codec/JsonConverter.h"

#include <algorithm>
#include <vector>

#include "engine/codec/CodecError.h"

namespace engine::codec {

using nlohmann::ordered_json;

namespace {

void WriteValue(MessagePackWriter& writer, const ordered_json& value, std::size_t depth,
                std::size_t maxDepth) {
    switch (value.type()) {
        case ordered_json::value_t::null:
        case ordered_json::value_t::discarded:
            writer.WriteNil();
            return;
        case ordered_json::value_t::boolean:
            writer.WriteBool(value.get<bool>());
            return;
        case ordered_json::value_t::number_integer:
            writer.WriteInt(value.get<std::int64_t>());
            return;
        case ordered_json::value_t::number_unsigned:
            writer.WriteUInt(value.get<std::uint64_t>());
            return;
        case ordered_json::value_t::number_float:
            writer.WriteDouble(value.get<double>());
            return;
        case ordered_json::value_t::string:
            writer.WriteString(value.get_ref<const std::string&>());
            return;
        case ordered_json::value_t::binary:
            writer.WriteBinary(value.get_binary());
            return;
        case ordered_json::value_t::array:
        case ordered_json::value_t::object:
            break;
    }
    if (depth >= maxDepth)
        throw DecodeError("JSON nests deeper than " + std::to_string(maxDepth) + " levels");
    if (value.is_array()) {
        writer.WriteArrayHeader(value.size());
        for (const ordered_json& element : value) WriteValue(writer, element, depth + 1, maxDepth);
    } else {
        writer.WriteMapHeader(value.size());
        for (const auto& [key, element] : value.items()) {
            writer.WriteString(key);
            WriteValue(writer, element, depth + 1, maxDepth);
        }
    }
}

ordered_json ReadValue(MessagePackReader& reader) {
    switch (reader.PeekType()) {
        case MessagePackType::Nil:
            reader.ReadNil();
            return nullptr;
        case MessagePackType::Boolean:
            return reader.ReadBool();
        case MessagePackType::Integer: {
            const MessagePackReader::Integer value = reader.ReadAnyInteger();
            if (value.negative) return value.signedValue;
            return value.unsignedValue;
        }
        case MessagePackType::Float:
            return reader.ReadDouble();
        case MessagePackType::String:
            return reader.ReadString();
        case MessagePackType::Array: {
            MessagePackReader::NestingScope scope(reader);
            const std::uint32_t count = reader.ReadArrayHeader();
            ordered_json array = ordered_json::array();
            for (std::uint32_t i = 0; i < count; ++i) array.push_back(ReadValue(reader));
            return array;
        }
        case MessagePackType::Map: {
            MessagePackReader::NestingScope scope(reader);
            const std::uint32_t count = reader.ReadMapHeader();
            ordered_json object = ordered_json::object();
            for (std::uint32_t i = 0; i < count; ++i) {
                if (reader.PeekType() != MessagePackType::String) {
                    reader.Fail(reader.Position(), std::string("a JSON object key must be a string, found ") +
                                                       ToString(reader.PeekType()));
                }
                std::string key = reader.ReadString();
                object[key] = ReadValue(reader);  // a repeated key: later value, first position
            }
            return object;
        }
        case MessagePackType::Binary:
        case MessagePackType::Extension:
            break;
    }
    reader.Fail(reader.Position(), std::string("JSON cannot hold a ") + ToString(reader.PeekType()));
}

// Writes MessagePack while the JSON text is parsed, without building a document. A container's header
// is inserted at its start once its count is known. A key that repeats within one object has its later
// value moved into the place of the first value, so the object keeps one entry per key.
class MessagePackSax {
public:
    MessagePackSax(MessagePackWriter& writer, std::size_t maxDepth) : _writer(writer), _maxDepth(maxDepth) {}

    bool null() {
        return Scalar([&] { _writer.WriteNil(); });
    }
    bool boolean(bool value) {
        return Scalar([&] { _writer.WriteBool(value); });
    }
    bool number_integer(std::int64_t value) {
        return Scalar([&] { _writer.WriteInt(value); });
    }
    bool number_unsigned(std::uint64_t value) {
        return Scalar([&] { _writer.WriteUInt(value); });
    }
    bool number_float(double value, const std::string&) {
        return Scalar([&] { _writer.WriteDouble(value); });
    }
    bool string(std::string& value) {
        return Scalar([&] { _writer.WriteString(value); });
    }
    bool binary(ordered_json::binary_t& value) {
        return Scalar([&] { _writer.WriteBinary(value); });
    }

    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& key) {
        Frame& frame = _frames[_depth - 1];
        FinishEntry(frame);
        Bytes& buffer = _writer.Buffer();
        const std::size_t keyStart = buffer.size();
        _writer.WriteString(key);
        const std::size_t keyLength = buffer.size() - keyStart;
        for (std::size_t i = 0; i < frame.entries.size(); ++i) {
            const Entry& entry = frame.entries[i];
            if (entry.valueStart - entry.keyStart == keyLength &&
                std::equal(buffer.begin() + static_cast<std::ptrdiff_t>(entry.keyStart),
                           buffer.begin() + static_cast<std::ptrdiff_t>(entry.valueStart),
                           buffer.begin() + static_cast<std::ptrdiff_t>(keyStart))) {
                buffer.resize(keyStart);
                frame.replacing = i;
                frame.replacementStart = keyStart;
                return true;
            }
        }
        frame.entries.push_back({keyStart, buffer.size()});
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        _error = std::string("not valid JSON: ") + e.what();
        return false;
    }

    const std::string& Error() const { return _error; }

private:
    struct Entry {
        std::size_t keyStart;
        std::size_t valueStart;
    };
    struct Frame {
        bool object = false;
        std::size_t start = 0;
        std::size_t count = 0;  // array elements
        std::vector<Entry> entries;
        std::size_t replacing = NoReplacement;
        std::size_t replacementStart = 0;
    };
    static constexpr std::size_t NoReplacement = static_cast<std::size_t>(-1);

    template <class Write>
    bool Scalar(Write write) {
        CountValue();
        write();
        return true;
    }

    void CountValue() {
        if (_depth > 0 && !_frames[_depth - 1].object) ++_frames[_depth - 1].count;
    }

    bool Open(bool object) {
        CountValue();
        if (_depth >= _maxDepth) {
            _error = "JSON nests deeper than " + std::to_string(_maxDepth) + " levels";
            return false;
        }
        if (_frames.size() == _depth) _frames.emplace_back();
        Frame& frame = _frames[_depth++];
        frame.object = object;
        frame.start = _writer.Size();
        frame.count = 0;
        frame.entries.clear();  // keeps its capacity for the next object at this depth
        frame.replacing = NoReplacement;
        return true;
    }

    bool Close() {
        Frame& frame = _frames[_depth - 1];
        MessagePackWriter header;
        if (frame.object) {
            FinishEntry(frame);
            header.WriteMapHeader(frame.entries.size());
        } else {
            header.WriteArrayHeader(frame.count);
        }
        Bytes& buffer = _writer.Buffer();
        buffer.insert(buffer.begin() + static_cast<std::ptrdiff_t>(frame.start), header.Data().begin(),
                      header.Data().end());
        --_depth;
        return true;
    }

    // After a repeated key's value is complete, moves it over the first value of that key.
    void FinishEntry(Frame& frame) {
        if (frame.replacing == NoReplacement) return;
        Bytes& buffer = _writer.Buffer();
        const std::size_t target = frame.replacing;
        const std::size_t oldStart = frame.entries[target].valueStart;
        const std::size_t oldEnd =
            target + 1 < frame.entries.size() ? frame.entries[target + 1].keyStart : frame.replacementStart;
        const Bytes value(buffer.begin() + static_cast<std::ptrdiff_t>(frame.replacementStart), buffer.end());
        buffer.resize(frame.replacementStart);
        buffer.erase(buffer.begin() + static_cast<std::ptrdiff_t>(oldStart),
                     buffer.begin() + static_cast<std::ptrdiff_t>(oldEnd));
        buffer.insert(buffer.begin() + static_cast<std::ptrdiff_t>(oldStart), value.begin(), value.end());
        const std::ptrdiff_t shift =
            static_cast<std::ptrdiff_t>(value.size()) - static_cast<std::ptrdiff_t>(oldEnd - oldStart);
        for (std::size_t i = target + 1; i < frame.entries.size(); ++i) {
            frame.entries[i].keyStart =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(frame.entries[i].keyStart) + shift);
            frame.entries[i].valueStart =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(frame.entries[i].valueStart) + shift);
        }
        frame.replacing = NoReplacement;
    }

    MessagePackWriter& _writer;
    std::size_t _maxDepth;
    std::vector<Frame> _frames;
    std::size_t _depth = 0;
    std::string _error;
};

}  // namespace

ordered_json JsonConverter::Parse(std::string_view json) {
    try {
        // Object members keep text order; operator[] on a repeated key overwrites in place.
        return ordered_json::parse(json.begin(), json.end());
    } catch (const ordered_json::exception& e) {
        throw DecodeError(std::string("not valid JSON: ") + e.what());
    }
}

Bytes JsonConverter::ToMessagePack(std::string_view json, std::size_t maxDepth) {
    MessagePackWriter writer;
    writer.Reserve(json.size());
    MessagePackSax sax(writer, maxDepth);
    if (!ordered_json::sax_parse(json.begin(), json.end(), &sax)) throw DecodeError(sax.Error());
    return writer.Take();
}

void JsonConverter::Write(MessagePackWriter& writer, const ordered_json& value, std::size_t maxDepth) {
    WriteValue(writer, value, 0, maxDepth);
}

ordered_json JsonConverter::Read(MessagePackReader& reader) {
    return ReadValue(reader);
}

std::string JsonConverter::ToJson(ByteSpan messagePack, std::size_t maxDepth) {
    MessagePackReader reader(messagePack, maxDepth);
    const ordered_json value = ReadValue(reader);
    if (!reader.End()) reader.Fail(reader.Position(), "bytes left after the value");
    try {
        return value.dump();
    } catch (const ordered_json::exception& e) {
        throw DecodeError(std::string("MessagePack string is not valid UTF-8: ") + e.what());
    }
}

}  // namespace engine::codec
