#include "engine/codec/JsonConverter.h"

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
    const ordered_json value = Parse(json);
    MessagePackWriter writer;
    writer.Reserve(json.size());
    Write(writer, value, maxDepth);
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
