#pragma once

#include <cstdint>
#include <span>

namespace engine::bundle {

// The CRC-32 of zip and PNG (polynomial 0xEDB88320), which bundle manifests carry.
uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace engine::bundle
