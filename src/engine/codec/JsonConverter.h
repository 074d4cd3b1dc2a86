#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/codec/Bytes.h"
#include "engine/codec/MessagePackReader.h"
#include "engine/codec/MessagePackWriter.h"

namespace engine::codec {

// Converts between JSON text and MessagePack, keeping object member order. A JSON number whose text has
// no '.', 'e' or 'E' becomes an integer (shortest form), any other a float64; a float read from
// MessagePack stays a JSON float. When an object names a key twice the later value wins and the key
// keeps its first position. Failures throw DecodeError: text that is not JSON, nesting beyond the
// limit, and MessagePack that JSON cannot hold (bin, extensions, non-string keys, invalid UTF-8).
class JsonConverter {
public:
    // Streams the text straight to MessagePack, without building a document.
    static Bytes ToMessagePack(std::string_view json,
                               std::size_t maxDepth = MessagePackReader::DefaultMaxDepth);
    // A document already in memory.
    static void Write(MessagePackWriter& writer, const nlohmann::ordered_json& value,
                      std::size_t maxDepth = MessagePackReader::DefaultMaxDepth);

    // Compact JSON text (no white space) of one MessagePack value, which must fill the bytes.
    static std::string ToJson(ByteSpan messagePack,
                              std::size_t maxDepth = MessagePackReader::DefaultMaxDepth);
    // One value from the reader, nesting counted against the reader's limit.
    static nlohmann::ordered_json Read(MessagePackReader& reader);

    // A document with member order kept; DecodeError when the text is not JSON.
    static nlohmann::ordered_json Parse(std::string_view json);
};

}  // namespace engine::codec
