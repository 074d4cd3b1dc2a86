#pragma once

#include <array>
#include <cstdint>

#include "engine/codec/MessagePackWriter.h"

namespace playerdata {

// Integers that the stored form gives a fixed width whatever their value: int32 (0xd2) and int64 (0xd3),
// most significant byte first. Readers take any integer form; only writing is fixed.
inline void WriteFixedInt32(engine::codec::MessagePackWriter& writer, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const std::array<std::uint8_t, 5> bytes{
        0xd2, static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
        static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
    writer.WriteRaw(bytes);
}

inline void WriteFixedInt64(engine::codec::MessagePackWriter& writer, std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    std::array<std::uint8_t, 9> bytes{0xd3};
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<std::size_t>(1 + i)] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    writer.WriteRaw(bytes);
}

}  // namespace playerdata
