#pragma once

#include <cstdint>
#include <string_view>

#include "engine/codec/Bytes.h"

namespace engine::codec {

// Appends MessagePack values to a growing byte buffer. Integers always take their shortest form
// (non-negative values in the positive fixint and unsigned forms), strings their shortest header, and
// array and map headers are written exactly where and with the count the caller gives.
class MessagePackWriter {
public:
    MessagePackWriter() = default;

    void WriteNil();
    void WriteBool(bool value);
    void WriteInt(std::int64_t value);
    void WriteUInt(std::uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    // UTF-8 text as a str value (fixstr, str8, str16 or str32).
    void WriteString(std::string_view utf8);
    void WriteBinary(ByteSpan data);
    void WriteArrayHeader(std::size_t count);
    void WriteMapHeader(std::size_t count);
    // Bytes that already form MessagePack, such as a key encoded once up front.
    void WriteRaw(ByteSpan encoded);

    const Bytes& Data() const { return _buffer; }
    std::size_t Size() const { return _buffer.size(); }
    Bytes Take() { return std::move(_buffer); }
    void Reserve(std::size_t bytes) { _buffer.reserve(bytes); }

    // A string's complete encoding (header and bytes), for keys written many times.
    static Bytes EncodeString(std::string_view utf8);

private:
    void Put(std::uint8_t byte) { _buffer.push_back(byte); }
    void PutBigEndian(std::uint64_t value, int bytes);

    Bytes _buffer;
};

}  // namespace engine::codec
