#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/codec/Bytes.h"

namespace engine::testing {

// Bytes written as a list of byte values, so expected encodings read like a hex dump.
inline codec::Bytes Hex(std::initializer_list<int> values) {
    codec::Bytes out;
    out.reserve(values.size());
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

}  // namespace engine::testing
