#pragma once

#include <cstddef>

namespace engine::codec {

// The length of the well-formed UTF-8 sequence at `at` (a lead byte of 0x80 or more, before `end`), or 0
// when the bytes there are no such sequence.
inline std::size_t Utf8SequenceLength(const char* at, const char* end) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(at[k]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    unsigned char low = 0x80;   // the range of the second byte, which excludes overlong forms,
    unsigned char high = 0xbf;  // surrogates and code points past U+10FFFF
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - at) < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xbf) return 0;
    }
    return length;
}

}  // namespace engine::codec
