#pragma once

#include <concepts>
#include <cstdint>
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

    MessagePackType PeekType() const;
    bool IsNil() const { return PeekType() == MessagePackType::Nil; }

    void ReadNil();
    // Consumes a nil and returns true; leaves any other value in place and returns false.
    bool TryReadNil();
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
    std::string_view ReadStringView();
    Bytes ReadBinary();

    std::uint32_t ReadArrayHeader();
    std::uint32_t ReadMapHeader();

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
    Integer ReadAnyInteger();

    // Throws DecodeError naming the byte offset.
    [[noreturn]] void Fail(std::size_t at, const std::string& message) const;

private:
    void EnterNested();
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
