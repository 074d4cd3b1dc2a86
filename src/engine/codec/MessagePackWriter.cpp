/*
 * Holds the writer's less frequent paths: growing the buffer, and the values whose header needs a
 * separate length or count field. Each write checks the length, obtains room for the largest
 * header plus payload, stores through that pointer, and only then advances _size.
 */
#include "engine/codec/MessagePackWriter.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace engine::codec {

namespace {

// Without this check a length of 2^32 would be stored as its low four bytes, 0.
void CheckLength(std::size_t length) {
    if (length > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("MessagePack lengths are limited to 32 bits");
}

// The first step of a fresh writer; later steps double what is held.
constexpr std::size_t FirstRoom = 256;

}  // namespace

// With 256 bytes held, 250 used and 9 needed, the candidates are 512, 259 and 256, so 512 wins.
void MessagePackWriter::Grow(std::size_t bytes) {
    _buffer.resize(std::max({_buffer.size() * 2, _size + bytes, FirstRoom}));
}

void MessagePackWriter::WriteLongString(std::string_view utf8) {
    const std::size_t length = utf8.size();
    CheckLength(length);
    // Five bytes cover the longest header; a shorter one leaves the surplus as room.
    std::uint8_t* at = Room(5 + length);
    std::size_t header;
    if (length <= 0xff) {
        at[0] = 0xd9;
        StoreBigEndian<1>(at + 1, length);
        header = 2;
    } else if (length <= 0xffff) {
        at[0] = 0xda;
        StoreBigEndian<2>(at + 1, length);
        header = 3;
    } else {
        at[0] = 0xdb;
        StoreBigEndian<4>(at + 1, length);
        header = 5;
    }
    std::memcpy(at + header, utf8.data(), length);
    _size += header + length;
}

void MessagePackWriter::WriteBinary(ByteSpan data) {
    const std::size_t length = data.size();
    CheckLength(length);
    std::uint8_t* at = Room(5 + length);
    std::size_t header;
    if (length <= 0xff) {
        at[0] = 0xc4;
        StoreBigEndian<1>(at + 1, length);
        header = 2;
    } else if (length <= 0xffff) {
        at[0] = 0xc5;
        StoreBigEndian<2>(at + 1, length);
        header = 3;
    } else {
        at[0] = 0xc6;
        StoreBigEndian<4>(at + 1, length);
        header = 5;
    }
    // An empty span may hold a null pointer, which memcpy does not allow even for zero bytes.
    if (length > 0) std::memcpy(at + header, data.data(), length);
    _size += header + length;
}

// form16 is the 16-bit form (0xdc array, 0xde map); the 32-bit form follows it.
void MessagePackWriter::WriteContainerHeader(std::size_t count, std::uint8_t form16) {
    CheckLength(count);
    std::uint8_t* at = Room(5);
    if (count <= 0xffff) {
        at[0] = form16;
        StoreBigEndian<2>(at + 1, count);
        _size += 3;
    } else {
        at[0] = static_cast<std::uint8_t>(form16 + 1);
        StoreBigEndian<4>(at + 1, count);
        _size += 5;
    }
}

Bytes MessagePackWriter::EncodeString(std::string_view utf8) {
    MessagePackWriter writer;
    writer.WriteString(utf8);
    return writer.Take();
}

}  // namespace engine::codec
