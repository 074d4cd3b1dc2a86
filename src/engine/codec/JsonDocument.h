#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/codec/MessagePackReader.h"
#include "engine/codec/MessagePackWriter.h"

namespace engine::codec {

// JSON as an ordered document, for code that builds or inspects one; the rules are JsonConverter's
// (member order kept, the later of two equal keys wins in the first one's place, the same errors), and
// each conversion is linear in the size of the value.
class JsonDocument {
public:
    // DecodeError when the text is not one JSON value or nests deeper than maxDepth.
    static nlohmann::ordered_json Parse(std::string_view json,
                                        std::size_t maxDepth = MessagePackReader::DefaultMaxDepth);

    // One value from the reader, nesting counted against the reader's limit.
    static nlohmann::ordered_json Read(MessagePackReader& reader);

    static void Write(MessagePackWriter& writer, const nlohmann::ordered_json& value,
                      std::size_t maxDepth = MessagePackReader::DefaultMaxDepth);
};

}  // namespace engine::codec
