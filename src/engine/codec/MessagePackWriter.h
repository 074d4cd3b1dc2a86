#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/codec/Bytes.h"

namespace engine::codec {

// Appends MessagePack values to a growing byte buffer. Integers always take their shortest form
// (non-negative values in the positive fixint and unsigned forms), strings their shortest header, and
// array and map headers are written exactly where and with the count the caller gives.
//
// The buffer is grown ahead in large steps and each value's header and payload are stored in one run,
// so that a value costs a bounds check and a few stores.
class MessagePackWriter {
public:
    MessagePackWriter() = default;

    void WriteNil() { Put1(0xc0); }
    void WriteBool(bool value) { Put1(value ? 0xc3 : 0xc2); }
    void WriteInt(std::int64_t value) {
        if (value >= 0)
            WriteUInt(static_cast<std::uint64_t>(value));
        else if (value >= -32)
            Put1(static_cast<std::uint8_t>(value));  // negative fixint 0xe0..0xff
        else
            WriteNegative(value);
    }
    void WriteUInt(std::uint64_t value) {
        if (value <= 0x7f)
            Put1(static_cast<std::uint8_t>(value));
        else
            WriteLargeUInt(value);
    }
    void WriteFloat(float value) {
        std::uint8_t* at = Room(5);
        at[0] = 0xca;
        StoreBigEndian<4>(at + 1, std::bit_cast<std::uint32_t>(value));
        _size += 5;
    }
    void WriteDouble(double value) {
        std::uint8_t* at = Room(9);
        at[0] = 0xcb;
        StoreBigEndian<8>(at + 1, std::bit_cast<std::uint64_t>(value));
        _size += 9;
    }
    // UTF-8 text as a str value (fixstr, str8, str16 or str32).
    void WriteString(std::string_view utf8) {
        if (utf8.size() <= 31) {
            std::uint8_t* at = Room(1 + utf8.size());
            at[0] = static_cast<std::uint8_t>(0xa0 | utf8.size());
            if (!utf8.empty()) std::memcpy(at + 1, utf8.data(), utf8.size());
            _size += 1 + utf8.size();
        } else {
            WriteLongString(utf8);
        }
    }
    void WriteBinary(ByteSpan data);
    void WriteArrayHeader(std::size_t count) {
        if (count <= 15)
            Put1(static_cast<std::uint8_t>(0x90 | count));
        else
            WriteContainerHeader(count, 0xdc);
    }
    void WriteMapHeader(std::size_t count) {
        if (count <= 15)
            Put1(static_cast<std::uint8_t>(0x80 | count));
        else
            WriteContainerHeader(count, 0xde);
    }
    // Bytes that already form MessagePack, such as a key encoded once up front.
    void WriteRaw(ByteSpan encoded) {
        if (encoded.empty()) return;
        std::memcpy(Room(encoded.size()), encoded.data(), encoded.size());
        _size += encoded.size();
    }

    // The bytes written so far.
    const Bytes& Data() const {
        _buffer.resize(_size);
        return _buffer;
    }
    std::size_t Size() const { return _size; }
    Bytes Take() {
        _buffer.resize(_size);
        _size = 0;
        return std::move(_buffer);
    }
    // Room for `bytes` in all, so that a writer of a known size grows once.
    void Reserve(std::size_t bytes) {
        if (bytes > _buffer.size()) _buffer.resize(bytes);
    }

    // A string's complete encoding (header and bytes), for keys written many times.
    static Bytes EncodeString(std::string_view utf8);

    // The low N bytes of value, most significant first.
    template <int N, class U>
    static void StoreBigEndian(std::uint8_t* at, U value) {
        const auto bits = static_cast<std::uint64_t>(value);
        if constexpr (N == 1) {
            at[0] = static_cast<std::uint8_t>(bits);
        } else if constexpr (N == 2) {
            const auto swapped = __builtin_bswap16(static_cast<std::uint16_t>(bits));
            std::memcpy(at, &swapped, 2);
        } else if constexpr (N == 4) {
            const auto swapped = __builtin_bswap32(static_cast<std::uint32_t>(bits));
            std::memcpy(at, &swapped, 4);
        } else {
            static_assert(N == 8);
            const auto swapped = __builtin_bswap64(bits);
            std::memcpy(at, &swapped, 8);
        }
    }

private:
    std::uint8_t* Room(std::size_t bytes) {
        if (_buffer.size() - _size < bytes) Grow(bytes);
        return _buffer.data() + _size;
    }
    void Put1(std::uint8_t byte) {
        *Room(1) = byte;
        ++_size;
    }
    void Grow(std::size_t bytes);
    void WriteNegative(std::int64_t value) {
        std::uint8_t* at = Room(9);
        if (value >= -128) {
            at[0] = 0xd0;
            StoreBigEndian<1>(at + 1, value);
            _size += 2;
        } else if (value >= -32768) {
            at[0] = 0xd1;
            StoreBigEndian<2>(at + 1, value);
            _size += 3;
        } else if (value >= -2147483648LL) {
            at[0] = 0xd2;
            StoreBigEndian<4>(at + 1, value);
            _size += 5;
        } else {
            at[0] = 0xd3;
            StoreBigEndian<8>(at + 1, value);
            _size += 9;
        }
    }
    void WriteLargeUInt(std::uint64_t value) {
        std::uint8_t* at = Room(9);
        if (value <= 0xff) {
            at[0] = 0xcc;
            StoreBigEndian<1>(at + 1, value);
            _size += 2;
        } else if (value <= 0xffff) {
            at[0] = 0xcd;
            StoreBigEndian<2>(at + 1, value);
            _size += 3;
        } else if (value <= 0xffffffff) {
            at[0] = 0xce;
            StoreBigEndian<4>(at + 1, value);
            _size += 5;
        } else {
            at[0] = 0xcf;
            StoreBigEndian<8>(at + 1, value);
            _size += 9;
        }
    }
    void WriteLongString(std::string_view utf8);
    void WriteContainerHeader(std::size_t count, std::uint8_t form16);

    // Bytes past _size are room ahead, not yet written.
    mutable Bytes _buffer;
    std::size_t _size = 0;
};

}  // namespace engine::codec
