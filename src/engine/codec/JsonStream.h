#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/codec/Bytes.h"

namespace engine::codec::detail {

// JSON text to MessagePack in one pass over the text, with no parser buffers: each container's header
// is written as a 5-byte placeholder that holds its count, and one pass at the end gives every header its
// shortest form. It takes only what it can convert exactly as the parsed-document path would: strict
// JSON with integers of 64 bits, floats that read to a finite double, valid UTF-8, keys without escapes
// that no object repeats, nesting no deeper than maxDepth. For anything else (a fault, or a text it
// leaves to the other paths) it gives none, and the caller converts the text the other way, which names
// the fault.
std::optional<Bytes> StreamJsonToMessagePack(std::string_view json, std::size_t maxDepth);

}  // namespace engine::codec::detail
