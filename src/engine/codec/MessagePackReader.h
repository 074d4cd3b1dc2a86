#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "engine/codec/Bytes.h"
#include "engine/codec/CodecError.h"

namespace engine::codec {

enum class MessagePackType { Nil, Boolean, Integer, Float, String, Binary, Array, Map, Extension };

const char* ToString(MessagePackType type);

// A cursor over MessagePack bytes. Every read checks the kind of the next value and throws DecodeError
// when it is another kind, out of range for the asked type, or runs past the end. Container headers are
// checked against the bytes left (each element takes at least one byte), so a hostile count fails at
// once instead of reserving memory for it. Containers opened through NestingScope, and values skipped,
// count against a nesting-depth limit.
class MessagePackReader {
public:
    static constexpr std::size_t DefaultMaxDepth = 256;

    explicit MessagePackReader(ByteSpan data, std::size_t maxDepth = DefaultMaxDepth)
        : _data(data), _maxDepth(maxDepth) {}
    // The reader keeps a view: it must not outlive the bytes it reads.
    MessagePackReader(Bytes&&, std::size_t = DefaultMaxDepth) = delete;

    // The bytes read, whole: Position() is an offset into them.
    ByteSpan Data() const { return _data; }
    bool End() const { return _position == _data.size(); }
    std::size_t Position() const { return _position; }
    std::size_t Remaining() const { return _data.size() - _position; }
    std::size_t MaxDepth() const { return _maxDepth; }
    std::size_t Depth() const { return _depth; }

    // The common forms (fixint, fixstr, fixarray, fixmap, nil, and the 8- to 32-bit integers and str8)
    // are read inline; every other form, and every fault, goes through the general code.
    MessagePackType PeekType() const {
        if (_position < _data.size()) {
            const std::uint8_t b = _data[_position];
            if (b <= 0x7f || b >= 0xe0) return MessagePackType::Integer;
            if (b <= 0x8f) return MessagePackType::Map;
            if (b <= 0x9f) return MessagePackType::Array;
            if (b <= 0xbf) return MessagePackType::String;
            if (b != 0xc1) return LeadTypes[b - 0xc0];
        }
        return PeekTypeAtLead();
    }
    bool IsNil() const { return PeekType() == MessagePackType::Nil; }

    void ReadNil();
    // Consumes a nil and returns true; leaves any other value in place and returns false.
    bool TryReadNil() {
        if (_position < _data.size()) {
            const std::uint8_t b = _data[_position];
            if (b == 0xc0) {
                ++_position;
                return true;
            }
            if (b != 0xc1) return false;
        }
        PeekTypeAtLead();  // the end of the data, or a byte no value starts with: fails
        return false;
    }
    bool ReadBool();

    // Any integer form whose value fits in T; floats, nil and other kinds are errors.
    template <std::integral T>
    requires(!std::same_as<T, bool>) T ReadInteger() {
        const std::size_t at = _position;
        const Integer value = ReadAnyInteger();
        if (value.negative ? std::in_range<T>(value.signedValue) : std::in_range<T>(value.unsignedValue)) {
            return value.negative ? static_cast<T>(value.signedValue) : static_cast<T>(value.unsignedValue);
        }
        // The value itself stays out of the message: it is the data's, and may be a secret.
        Fail(at, "integer out of range for a " + std::to_string(sizeof(T) * 8) + "-bit " +
                     (std::signed_integral<T> ? "signed" : "unsigned") + " value");
    }
    std::int32_t ReadInt32() { return ReadInteger<std::int32_t>(); }
    std::int64_t ReadInt64() { return ReadInteger<std::int64_t>(); }
    std::uint64_t ReadUInt64() { return ReadInteger<std::uint64_t>(); }

    // float32, float64, or an integer converted.
    double ReadDouble();
    float ReadFloat();

    std::string ReadString() { return std::string(ReadStringView()); }
    // A view into the reader's bytes, valid while they are.
    std::string_view ReadStringView() {
        const std::size_t left = _data.size() - _position;
        if (left > 0) {
            const std::uint8_t* at = _data.data() + _position;
            std::size_t length = 0;
            std::size_t header = 0;
            if (at[0] >= 0xa0 && at[0] <= 0xbf) {
                length = at[0] & 0x1f;
                header = 1;
            } else if (at[0] == 0xd9 && left >= 2) {
                length = at[1];
                header = 2;
            }
            if (header > 0 && left - header >= length) {
                _position += header + length;
                return {reinterpret_cast<const char*>(at + header), length};
            }
        }
        return ReadAnyStringView();
    }
    Bytes ReadBinary();

    std::uint32_t ReadArrayHeader() {
        if (_position < _data.size()) {
            const std::uint8_t b = _data[_position];
            if (b >= 0x90 && b <= 0x9f && (b & 0x0fu) < _data.size() - _position) {
                ++_position;
                return b & 0x0fu;
            }
        }
        return ReadAnyArrayHeader();
    }
    std::uint32_t ReadMapHeader() {
        if (_position < _data.size()) {
            const std::uint8_t b = _data[_position];
            if (b >= 0x80 && b <= 0x8f && 2 * (b & 0x0fu) < _data.size() - _position) {
                ++_position;
                return b & 0x0fu;
            }
        }
        return ReadAnyMapHeader();
    }

    // Consumes the next bytes when they are exactly `encoded` (a value encoded up front, such as a
    // record's key); leaves the position and returns false otherwise.
    bool TryReadEncoded(ByteSpan encoded) {
        if (encoded.size() > _data.size() - _position ||
            std::memcmp(_data.data() + _position, encoded.data(), encoded.size()) != 0)
            return false;
        _position += encoded.size();
        return true;
    }

    // Skips the next value whole, with everything nested in it, without recursion.
    void Skip();

    // Counts one nesting level while it lives; throws DecodeError past the reader's limit.
    class NestingScope {
    public:
        explicit NestingScope(MessagePackReader& reader) : _reader(reader) { _reader.EnterNested(); }
        ~NestingScope() { --_reader._depth; }
        NestingScope(const NestingScope&) = delete;
        NestingScope& operator=(const NestingScope&) = delete;

    private:
        MessagePackReader& _reader;
    };

    // Any integer, whatever its form: a negative value in signedValue, the others in unsignedValue.
    struct Integer {
        bool negative = false;
        std::int64_t signedValue = 0;
        std::uint64_t unsignedValue = 0;
    };
    Integer ReadAnyInteger() {
        Integer value;
        if (TryReadShortInteger(value)) return value;
        return ReadLongInteger();
    }

    // Throws DecodeError naming the byte offset.
    [[noreturn]] void Fail(std::size_t at, const std::string& message) const;

private:
    void EnterNested() {
        if (_depth >= _maxDepth) FailDepth();
        ++_depth;
    }
    [[noreturn]] void FailDepth() const;
    // The forms of one to five bytes, when they are all there.
    bool TryReadShortInteger(Integer& value) {
        const std::size_t left = _data.size() - _position;
        if (left == 0) return false;
        const std::uint8_t* at = _data.data() + _position;
        const std::uint8_t b = at[0];
        if (b <= 0x7f) {
            value.unsignedValue = b;
            _position += 1;
            return true;
        }
        if (b >= 0xe0) {
            value.negative = true;
            value.signedValue = static_cast<std::int8_t>(b);
            _position += 1;
            return true;
        }
        switch (b) {
            case 0xcc:
                if (left < 2) return false;
                value.unsignedValue = at[1];
                _position += 2;
                return true;
            case 0xcd:
                if (left < 3) return false;
                value.unsignedValue = static_cast<std::uint64_t>(at[1]) << 8 | at[2];
                _position += 3;
                return true;
            case 0xce:
                if (left < 5) return false;
                value.unsignedValue = static_cast<std::uint64_t>(at[1]) << 24 |
                                      static_cast<std::uint64_t>(at[2]) << 16 |
                                      static_cast<std::uint64_t>(at[3]) << 8 | at[4];
                _position += 5;
                return true;
            case 0xd0:
                if (left < 2) return false;
                SetSigned(value, static_cast<std::int8_t>(at[1]));
                _position += 2;
                return true;
            case 0xd1:
                if (left < 3) return false;
                SetSigned(value, static_cast<std::int16_t>(at[1] << 8 | at[2]));
                _position += 3;
                return true;
            case 0xd2:
                if (left < 5) return false;
                SetSigned(value, static_cast<std::int32_t>(static_cast<std::uint32_t>(at[1]) << 24 |
                                                           static_cast<std::uint32_t>(at[2]) << 16 |
                                                           static_cast<std::uint32_t>(at[3]) << 8 | at[4]));
                _position += 5;
                return true;
            default:
                return false;
        }
    }
    static void SetSigned(Integer& value, std::int64_t v) {
        if (v < 0) {
            value.negative = true;
            value.signedValue = v;
        } else {
            value.unsignedValue = static_cast<std::uint64_t>(v);
        }
    }
    // The kinds of the lead bytes 0xc0 to 0xdf (0xc1 starts no value and is never looked up).
    static constexpr MessagePackType LeadTypes[32] = {
        MessagePackType::Nil,       MessagePackType::Nil,       MessagePackType::Boolean,
        MessagePackType::Boolean,   MessagePackType::Binary,    MessagePackType::Binary,
        MessagePackType::Binary,    MessagePackType::Extension, MessagePackType::Extension,
        MessagePackType::Extension, MessagePackType::Float,     MessagePackType::Float,
        MessagePackType::Integer,   MessagePackType::Integer,   MessagePackType::Integer,
        MessagePackType::Integer,   MessagePackType::Integer,   MessagePackType::Integer,
        MessagePackType::Integer,   MessagePackType::Integer,   MessagePackType::Extension,
        MessagePackType::Extension, MessagePackType::Extension, MessagePackType::Extension,
        MessagePackType::Extension, MessagePackType::String,    MessagePackType::String,
        MessagePackType::String,    MessagePackType::Array,     MessagePackType::Array,
        MessagePackType::Map,       MessagePackType::Map,
    };
    // Integers of every form, after the short ones.
    Integer ReadLongInteger();
    // PeekType for every lead byte, and its faults.
    MessagePackType PeekTypeAtLead() const;
    std::string_view ReadAnyStringView();
    std::uint32_t ReadAnyArrayHeader();
    std::uint32_t ReadAnyMapHeader();
    std::uint8_t PeekByte() const;
    std::uint8_t TakeByte();
    std::uint64_t TakeBigEndian(int bytes);
    ByteSpan TakeBytes(std::size_t count);
    [[noreturn]] void WrongType(const char* expected) const;
    // Reads the header of the next value and tells how many nested values follow it.
    std::uint64_t SkipHeader();

    ByteSpan _data;
    std::size_t _position = 0;
    std::size_t _maxDepth;
    std::size_t _depth = 0;
};

}  // namespace engine::codec
