#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine::codec {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

// The bytes of a text, without copying (for hashing or encrypting UTF-8 text).
inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace engine::codec
