#pragma once

#include <cstddef>

#include "engine/codec/Bytes.h"

namespace engine::codec {

// gzip streams (one member with its header and CRC trailer) on zlib.
class Gzip {
public:
    // Inflating more than this fails rather than exhausting memory on a small hostile input.
    static constexpr std::size_t DefaultMaxDecompressedSize = 64u * 1024 * 1024;

    // At zlib's default compression level.
    static Bytes Compress(ByteSpan data);
    // Throws CompressionError when the data does not start with the gzip magic 1F 8B, is damaged or cut
    // short, is followed by other bytes, or inflates to more than maxSize bytes.
    static Bytes Decompress(ByteSpan data, std::size_t maxSize = DefaultMaxDecompressedSize);
};

}  // namespace engine::codec
