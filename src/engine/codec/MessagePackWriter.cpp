#include "engine/codec/MessagePackWriter.h"

#include <bit>
#include <limits>
#include <stdexcept>

namespace engine::codec {

namespace {

void CheckLength(std::size_t length) {
    if (length > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("MessagePack lengths are limited to 32 bits");
}

}  // namespace

void MessagePackWriter::PutBigEndian(std::uint64_t value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) Put(static_cast<std::uint8_t>(value >> shift));
}

void MessagePackWriter::WriteNil() {
    Put(0xc0);
}

void MessagePackWriter::WriteBool(bool value) {
    Put(value ? 0xc3 : 0xc2);
}

void MessagePackWriter::WriteInt(std::int64_t value) {
    if (value >= 0) {
        WriteUInt(static_cast<std::uint64_t>(value));
    } else if (value >= -32) {
        Put(static_cast<std::uint8_t>(value));  // negative fixint 0xe0..0xff
    } else if (value >= std::numeric_limits<std::int8_t>::min()) {
        Put(0xd0);
        PutBigEndian(static_cast<std::uint64_t>(value), 1);
    } else if (value >= std::numeric_limits<std::int16_t>::min()) {
        Put(0xd1);
        PutBigEndian(static_cast<std::uint64_t>(value), 2);
    } else if (value >= std::numeric_limits<std::int32_t>::min()) {
        Put(0xd2);
        PutBigEndian(static_cast<std::uint64_t>(value), 4);
    } else {
        Put(0xd3);
        PutBigEndian(static_cast<std::uint64_t>(value), 8);
    }
}

void MessagePackWriter::WriteUInt(std::uint64_t value) {
    if (value <= 0x7f) {
        Put(static_cast<std::uint8_t>(value));
    } else if (value <= 0xff) {
        Put(0xcc);
        PutBigEndian(value, 1);
    } else if (value <= 0xffff) {
        Put(0xcd);
        PutBigEndian(value, 2);
    } else if (value <= 0xffffffff) {
        Put(0xce);
        PutBigEndian(value, 4);
    } else {
        Put(0xcf);
        PutBigEndian(value, 8);
    }
}

void MessagePackWriter::WriteFloat(float value) {
    Put(0xca);
    PutBigEndian(std::bit_cast<std::uint32_t>(value), 4);
}

void MessagePackWriter::WriteDouble(double value) {
    Put(0xcb);
    PutBigEndian(std::bit_cast<std::uint64_t>(value), 8);
}

void MessagePackWriter::WriteString(std::string_view utf8) {
    const std::size_t length = utf8.size();
    CheckLength(length);
    if (length <= 31) {
        Put(static_cast<std::uint8_t>(0xa0 | length));
    } else if (length <= 0xff) {
        Put(0xd9);
        PutBigEndian(length, 1);
    } else if (length <= 0xffff) {
        Put(0xda);
        PutBigEndian(length, 2);
    } else {
        Put(0xdb);
        PutBigEndian(length, 4);
    }
    _buffer.insert(_buffer.end(), utf8.begin(), utf8.end());
}

void MessagePackWriter::WriteBinary(ByteSpan data) {
    const std::size_t length = data.size();
    CheckLength(length);
    if (length <= 0xff) {
        Put(0xc4);
        PutBigEndian(length, 1);
    } else if (length <= 0xffff) {
        Put(0xc5);
        PutBigEndian(length, 2);
    } else {
        Put(0xc6);
        PutBigEndian(length, 4);
    }
    _buffer.insert(_buffer.end(), data.begin(), data.end());
}

void MessagePackWriter::WriteArrayHeader(std::size_t count) {
    CheckLength(count);
    if (count <= 15) {
        Put(static_cast<std::uint8_t>(0x90 | count));
    } else if (count <= 0xffff) {
        Put(0xdc);
        PutBigEndian(count, 2);
    } else {
        Put(0xdd);
        PutBigEndian(count, 4);
    }
}

void MessagePackWriter::WriteMapHeader(std::size_t count) {
    CheckLength(count);
    if (count <= 15) {
        Put(static_cast<std::uint8_t>(0x80 | count));
    } else if (count <= 0xffff) {
        Put(0xde);
        PutBigEndian(count, 2);
    } else {
        Put(0xdf);
        PutBigEndian(count, 4);
    }
}

void MessagePackWriter::WriteRaw(ByteSpan encoded) {
    _buffer.insert(_buffer.end(), encoded.begin(), encoded.end());
}

Bytes MessagePackWriter::EncodeString(std::string_view utf8) {
    MessagePackWriter writer;
    writer.WriteString(utf8);
    return writer.Take();
}

}  // namespace engine::codec
