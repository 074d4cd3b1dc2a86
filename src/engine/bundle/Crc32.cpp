/*
 * Runs zlib's CRC-32 over a span in pieces that a uInt can count, carrying the running value from
 * one piece to the next; an empty span gives 0.
 */
#include "engine/bundle/Crc32.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace engine::bundle {

uint32_t Crc32(std::span<const uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (!bytes.empty()) {
        // zlib takes the length as a uInt.
        const std::size_t piece = std::min<std::size_t>(bytes.size(), std::numeric_limits<uInt>::max());
        crc = crc32(crc, bytes.data(), static_cast<uInt>(piece));
        bytes = bytes.subspan(piece);
    }
    return static_cast<uint32_t>(crc);
}

}  // namespace engine::bundle
