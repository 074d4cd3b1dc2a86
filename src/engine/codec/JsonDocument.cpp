/*
 * Turns MessagePack into an ordered_json tree and writes such a tree back. Text is first converted
 * to MessagePack, so both reading entry points share one path: a reader fills a ValueTape, and
 * Build walks the tape from its root, recursing into containers. One Entries vector serves the
 * whole walk as a stack, each object using the part above its caller's and cutting it off when
 * done. Writing needs no tape: WriteValue recurses over the tree and emits each header before its
 * contents.
 */
#include "engine/codec/JsonDocument.h"

#include <string>
#include <vector>

#include "engine/codec/CodecError.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/ValueTape.h"

namespace engine::codec {

using nlohmann::ordered_json;

namespace {

using Entries = std::vector<ValueTape::Entry>;

// Takes exactly one value off the reader, so calling it again on the same reader steps through a
// run of scalars.
ordered_json Scalar(MessagePackReader& value) {
    switch (value.PeekType()) {
        case MessagePackType::Boolean:
            return value.ReadBool();
        case MessagePackType::Integer: {
            const MessagePackReader::Integer integer = value.ReadAnyInteger();
            // The sign picks the stored kind: -1 becomes a signed number and 1 an unsigned one, so
            // the full range of 64-bit unsigned values fits.
            if (integer.negative) return integer.signedValue;
            return integer.unsignedValue;
        }
        case MessagePackType::Float:
            return value.ReadDouble();
        case MessagePackType::String:
            return value.ReadString();
        default:
            value.Skip();
            return nullptr;  // nil: the tape holds no other scalar
    }
}

// Members go straight into the object's list: the tape has resolved repeated keys already, and the
// document's own insertion would search every earlier key.
ordered_json Build(ValueTape& tape, std::uint32_t node, Entries& entries) {
    switch (tape.KindOf(node)) {
        case ValueTape::Kind::Scalars:
        case ValueTape::Kind::Member: {
            MessagePackReader value(tape.ScalarsOf(node));
            return Scalar(value);  // a run of array scalars is read by the array
        }
        case ValueTape::Kind::Key:
            return nullptr;  // never a value: its value is the next node
        case ValueTape::Kind::Array: {
            ordered_json array = ordered_json::array();
            auto& elements = array.get_ref<ordered_json::array_t&>();
            elements.reserve(tape.Count(node));
            // The loop counts elements, not nodes, since one Scalars node can stand for several: a
            // run of 2 in an array of 3 takes left from 3 to 1. The update reads Elements(child)
            // before child moves on.
            std::uint32_t child = node + 1;
            for (std::uint32_t left = tape.Count(node); left > 0;
                 left -= tape.Elements(child), child = tape.Next(child)) {
                if (tape.KindOf(child) == ValueTape::Kind::Scalars) {
                    MessagePackReader scalars(tape.ScalarsOf(child));
                    for (std::uint32_t i = 0; i < tape.Count(child); ++i) elements.push_back(Scalar(scalars));
                } else {
                    elements.push_back(Build(tape, child, entries));
                }
            }
            return array;
        }
        case ValueTape::Kind::Object:
            break;
    }
    ordered_json object = ordered_json::object();
    auto& members = object.get_ref<ordered_json::object_t&>();
    // Entries from base up belong to this object; those below are still in use by the objects
    // around it.
    const std::size_t base = entries.size();
    const std::size_t count = tape.AppendEntries(node, entries);
    members.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const ValueTape::Entry entry = entries[base + i];  // nested objects grow the vector
        MessagePackReader key(tape.KeyOf(entry.key));
        members.emplace_back(key.ReadString(), Build(tape, entry.value, entries));
    }
    entries.resize(base);
    return object;
}

ordered_json Build(ValueTape& tape) {
    Entries entries;
    return Build(tape, ValueTape::Root, entries);
}

// depth is the number of containers around value. A throw leaves in the writer whatever was
// written before it, such as the outer headers.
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
    // Scalars have returned by now, so only containers count: with maxDepth 3, [[[1]]] passes with
    // its arrays at depths 0, 1 and 2, while a fourth array at depth 3 throws.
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

}  // namespace

ordered_json JsonDocument::Parse(std::string_view json, std::size_t maxDepth) {
    const Bytes packed = JsonConverter::ToMessagePack(json, maxDepth);
    MessagePackReader reader(packed, maxDepth);
    ValueTape tape = ValueTape::FromMessagePack(reader);
    return Build(tape);
}

// Does not ask for the end of the input, so a caller can go on reading after the value.
ordered_json JsonDocument::Read(MessagePackReader& reader) {
    ValueTape tape = ValueTape::FromMessagePack(reader);
    return Build(tape);
}

void JsonDocument::Write(MessagePackWriter& writer, const ordered_json& value, std::size_t maxDepth) {
    WriteValue(writer, value, 0, maxDepth);
}

}  // namespace engine::codec
