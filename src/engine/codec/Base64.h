#pragma once

#include <string>
#include <string_view>

#include "engine/codec/Bytes.h"

namespace engine::codec {

// Standard Base64 (A-Z a-z 0-9 + /) with "=" padding and no line breaks.
class Base64 {
public:
    static std::string Encode(ByteSpan data);
    // Throws Base64Error on a length that is not a multiple of 4, a character outside the alphabet
    // (white space included), or padding anywhere but the last one or two places.
    static Bytes Decode(std::string_view text);
};

}  // namespace engine::codec
