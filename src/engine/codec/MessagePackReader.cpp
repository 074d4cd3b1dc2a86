/*
 * Decodes MessagePack values through one cursor, _position, which each successful read leaves just
 * past the value or container header it took. A read first checks the kind from the lead byte,
 * without moving, then takes that byte and after it the big-endian length or payload. Faults end
 * in Fail, which throws; the cursor is not put back, so a failed read may leave it inside a value.
 * Skip builds on the same reads and keeps its own stack of open containers in place of recursion.
 */
#include "engine/codec/MessagePackReader.h"

#include <bit>
#include <vector>

namespace engine::codec {

// The names go into error messages. The switch has no default, so compilers that check enum
// switches can warn when a kind is added without a name.
const char* ToString(MessagePackType type) {
    switch (type) {
        case MessagePackType::Nil:
            return "nil";
        case MessagePackType::Boolean:
            return "boolean";
        case MessagePackType::Integer:
            return "integer";
        case MessagePackType::Float:
            return "float";
        case MessagePackType::String:
            return "string";
        case MessagePackType::Binary:
            return "binary";
        case MessagePackType::Array:
            return "array";
        case MessagePackType::Map:
            return "map";
        case MessagePackType::Extension:
            return "extension";
    }
    return "unknown";
}

namespace {

// 0xc1 is the one byte no value starts with.
constexpr std::uint8_t NeverUsed = 0xc1;

// The first test leaves 0x80 to 0xdf, so each following range needs just its upper bound: 0x93 is
// past 0x8f and within 0x9f, hence an array. The caller must rule out 0xc1 beforehand, because the
// default would call it an integer. The answers have to agree with the LeadTypes table that the
// inline PeekType uses.
MessagePackType TypeOf(std::uint8_t b) {
    if (b <= 0x7f || b >= 0xe0) return MessagePackType::Integer;
    if (b <= 0x8f) return MessagePackType::Map;
    if (b <= 0x9f) return MessagePackType::Array;
    if (b <= 0xbf) return MessagePackType::String;
    switch (b) {
        case 0xc0:
            return MessagePackType::Nil;
        case 0xc2:
        case 0xc3:
            return MessagePackType::Boolean;
        case 0xc4:
        case 0xc5:
        case 0xc6:
            return MessagePackType::Binary;
        case 0xc7:
        case 0xc8:
        case 0xc9:
        case 0xd4:
        case 0xd5:
        case 0xd6:
        case 0xd7:
        case 0xd8:
            return MessagePackType::Extension;
        case 0xca:
        case 0xcb:
            return MessagePackType::Float;
        case 0xd9:
        case 0xda:
        case 0xdb:
            return MessagePackType::String;
        case 0xdc:
        case 0xdd:
            return MessagePackType::Array;
        case 0xde:
        case 0xdf:
            return MessagePackType::Map;
        default:
            return MessagePackType::Integer;  // 0xcc..0xd3
    }
}

}  // namespace

// The offset is a parameter because a caller may have moved past the start of the value it
// complains about.
void MessagePackReader::Fail(std::size_t at, const std::string& message) const {
    throw DecodeError("MessagePack at byte " + std::to_string(at) + ": " + message);
}

// Must be called while the cursor is still on the lead byte, since the kind found is peeked again
// here. ReadBool on 0x05 reports "expected boolean, found integer".
void MessagePackReader::WrongType(const char* expected) const {
    Fail(_position, std::string("expected ") + expected + ", found " + codec::ToString(PeekType()));
}

std::uint8_t MessagePackReader::PeekByte() const {
    if (_position >= _data.size()) Fail(_position, "unexpected end of data");
    return _data[_position];
}

// The bounds check in PeekByte comes before the increment, so a read at the end of the data throws
// with the cursor unmoved.
std::uint8_t MessagePackReader::TakeByte() {
    const std::uint8_t b = PeekByte();
    ++_position;
    return b;
}

// Checks the full width first, so a truncated number consumes nothing. The bytes 0x01 0x02 give (1
// << 8) | 2 = 258. Widths above 8 would push the leading bytes out of the result.
std::uint64_t MessagePackReader::TakeBigEndian(int bytes) {
    if (Remaining() < static_cast<std::size_t>(bytes)) Fail(_position, "unexpected end of data");
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | _data[_position++];
    return value;
}

ByteSpan MessagePackReader::TakeBytes(std::size_t count) {
    // Compares with what is left instead of adding count to the position, a sum that a huge count
    // could wrap.
    if (count > Remaining()) {
        Fail(_position, "length " + std::to_string(count) + " runs past the " + std::to_string(Remaining()) +
                            " bytes left");
    }
    // A view into the reader's data, not a copy.
    ByteSpan bytes = _data.subspan(_position, count);
    _position += count;
    return bytes;
}

MessagePackType MessagePackReader::PeekTypeAtLead() const {
    const std::uint8_t b = PeekByte();
    if (b == NeverUsed) Fail(_position, "byte 0xc1 starts no value");
    return TypeOf(b);
}

void MessagePackReader::ReadNil() {
    if (PeekType() != MessagePackType::Nil) WrongType("nil");
    // PeekType has already proved that a byte is there, so the cursor can move without another
    // check.
    ++_position;
}

bool MessagePackReader::ReadBool() {
    if (PeekType() != MessagePackType::Boolean) WrongType("boolean");
    // The kind check leaves 0xc2 and 0xc3, so whatever is not 0xc3 is false.
    return TakeByte() == 0xc3;
}

// Starts again from the lead byte, because the inline attempt does not move the cursor when it
// gives up. It gets the 8-byte forms, truncated integers and values of other kinds, and also
// handles the short forms in full.
MessagePackReader::Integer MessagePackReader::ReadLongInteger() {
    if (PeekType() != MessagePackType::Integer) WrongType("integer");
    const std::uint8_t b = TakeByte();
    Integer result;
    // A signed form can hold a non-negative value; storing it as unsigned makes 0xd0 0x05 and
    // plain 0x05 give the same Integer, which the range check in ReadInteger relies on.
    auto setSigned = [&result](std::int64_t v) {
        if (v < 0) {
            result.negative = true;
            result.signedValue = v;
        } else {
            result.unsignedValue = static_cast<std::uint64_t>(v);
        }
    };
    if (b <= 0x7f) {
        result.unsignedValue = b;
    } else if (b >= 0xe0) {
        // The byte is its own two's complement value: 0xff is -1 and 0xe0 is -32.
        setSigned(static_cast<std::int8_t>(b));
    } else {
        switch (b) {
            case 0xcc:
                result.unsignedValue = TakeBigEndian(1);
                break;
            case 0xcd:
                result.unsignedValue = TakeBigEndian(2);
                break;
            case 0xce:
                result.unsignedValue = TakeBigEndian(4);
                break;
            case 0xcf:
                result.unsignedValue = TakeBigEndian(8);
                break;
            case 0xd0:
                // Narrowing to the encoded width before widening restores the sign: 0xff becomes
                // -1, where 255 would result without the cast. The wider forms below do the same.
                setSigned(static_cast<std::int8_t>(TakeBigEndian(1)));
                break;
            case 0xd1:
                setSigned(static_cast<std::int16_t>(TakeBigEndian(2)));
                break;
            case 0xd2:
                setSigned(static_cast<std::int32_t>(TakeBigEndian(4)));
                break;
            default:
                setSigned(static_cast<std::int64_t>(TakeBigEndian(8)));
                break;  // 0xd3
        }
    }
    return result;
}

double MessagePackReader::ReadDouble() {
    switch (PeekType()) {
        case MessagePackType::Float:
            // The test itself consumes the lead byte, so the line below starts at the payload of a
            // float64. The payload bits are reinterpreted, not converted: 0x3f800000 is 1.0.
            if (TakeByte() == 0xca) return std::bit_cast<float>(static_cast<std::uint32_t>(TakeBigEndian(4)));
            return std::bit_cast<double>(TakeBigEndian(8));
        case MessagePackType::Integer: {
            // Integers beyond 2^53 in magnitude may be rounded, as a double cannot hold them all.
            const Integer value = ReadAnyInteger();
            return value.negative ? static_cast<double>(value.signedValue)
                                  : static_cast<double>(value.unsignedValue);
        }
        default:
            WrongType("float");
    }
}

float MessagePackReader::ReadFloat() {
    // Here a float32 is taken without passing through double. In other cases the cursor has not
    // moved, so ReadDouble can check the kind again and raise any error.
    if (PeekType() == MessagePackType::Float && PeekByte() == 0xca) {
        ++_position;
        return std::bit_cast<float>(static_cast<std::uint32_t>(TakeBigEndian(4)));
    }
    return static_cast<float>(ReadDouble());
}

std::string_view MessagePackReader::ReadAnyStringView() {
    if (PeekType() != MessagePackType::String) WrongType("string");
    const std::uint8_t b = TakeByte();
    std::size_t length;
    if (b <= 0xbf) {
        // The low five bits are the length: 0xa2 & 0x1f = 2.
        length = b & 0x1f;
    } else {
        // The length field takes one byte after 0xd9, two after 0xda and four after 0xdb.
        length = TakeBigEndian(b == 0xd9 ? 1 : b == 0xda ? 2 : 4);
    }
    const ByteSpan bytes = TakeBytes(length);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

Bytes MessagePackReader::ReadBinary() {
    if (PeekType() != MessagePackType::Binary) WrongType("binary");
    const std::uint8_t b = TakeByte();
    const std::size_t length = TakeBigEndian(b == 0xc4 ? 1 : b == 0xc5 ? 2 : 4);
    const ByteSpan bytes = TakeBytes(length);
    // Copies the bytes, so unlike a string view the result may outlive the reader's data.
    return {bytes.begin(), bytes.end()};
}

std::uint32_t MessagePackReader::ReadAnyArrayHeader() {
    if (PeekType() != MessagePackType::Array) WrongType("array");
    // Remembered so that the error names the header, not the position after its count.
    const std::size_t at = _position;
    const std::uint8_t b = TakeByte();
    const std::uint64_t count = b <= 0x9f ? (b & 0x0f) : TakeBigEndian(b == 0xdc ? 2 : 4);
    // Compared after the count has been consumed, so the header's own bytes do not pass for
    // elements: 0xdc 0x00 0x05 needs at least five bytes behind it.
    if (count > Remaining()) {
        Fail(at, "array of " + std::to_string(count) + " elements cannot fit in the " +
                     std::to_string(Remaining()) + " bytes left");
    }
    return static_cast<std::uint32_t>(count);
}

std::uint32_t MessagePackReader::ReadAnyMapHeader() {
    if (PeekType() != MessagePackType::Map) WrongType("map");
    const std::size_t at = _position;
    const std::uint8_t b = TakeByte();
    const std::uint64_t count = b <= 0x8f ? (b & 0x0f) : TakeBigEndian(b == 0xde ? 2 : 4);
    // A key and a value take at least a byte each, so 0x83 needs six more bytes. The count has at
    // most 32 bits and is held in 64, so doubling it cannot wrap.
    if (count * 2 > Remaining()) {
        Fail(at, "map of " + std::to_string(count) + " entries cannot fit in the " +
                     std::to_string(Remaining()) + " bytes left");
    }
    return static_cast<std::uint32_t>(count);
}

void MessagePackReader::FailDepth() const {
    Fail(_position, "nesting deeper than " + std::to_string(_maxDepth) + " levels");
}

// Consumes a scalar whole but just the header of a container. Zero means nothing is left to skip,
// which holds for scalars and empty containers alike.
std::uint64_t MessagePackReader::SkipHeader() {
    switch (PeekType()) {
        case MessagePackType::Nil:
        case MessagePackType::Boolean:
            ++_position;
            return 0;
        case MessagePackType::Integer:
            // Read for its effect on the cursor; the value is dropped.
            ReadAnyInteger();
            return 0;
        case MessagePackType::Float:
            ReadDouble();
            return 0;
        case MessagePackType::String:
            ReadStringView();
            return 0;
        case MessagePackType::Binary: {
            const std::uint8_t b = TakeByte();
            TakeBytes(TakeBigEndian(b == 0xc4 ? 1 : b == 0xc5 ? 2 : 4));
            return 0;
        }
        case MessagePackType::Extension: {
            const std::uint8_t b = TakeByte();
            std::size_t length;
            switch (b) {
                case 0xd4:
                    length = 1;
                    break;
                case 0xd5:
                    length = 2;
                    break;
                case 0xd6:
                    length = 4;
                    break;
                case 0xd7:
                    length = 8;
                    break;
                case 0xd8:
                    length = 16;
                    break;
                default:
                    length = TakeBigEndian(b == 0xc7 ? 1 : b == 0xc8 ? 2 : 4);
                    break;
            }
            // The type byte is there even when the data is empty, and the length does not include
            // it: 0xd4 is followed by two bytes, its type and one of data.
            TakeBytes(1 + length);  // type byte, then data
            return 0;
        }
        case MessagePackType::Array:
            return ReadArrayHeader();
        case MessagePackType::Map:
            // Keys and values are counted separately, and the count is widened before doubling so
            // that a 32-bit product cannot wrap.
            return std::uint64_t{ReadMapHeader()} * 2;
    }
    return 0;
}

// For 0x92 0x01 0x91 0x02, the array [1, [2]], the stack starts as {2}. Skipping 1 leaves {1}; the
// inner header takes it to {0} and pushes 1. Skipping 2 leaves {0, 0}, both are popped, and the
// cursor stands after the array.
void MessagePackReader::Skip() {
    // Values still to skip in each open container; its size is the nesting depth below the current one.
    std::vector<std::uint64_t> pending;
    std::uint64_t nested = SkipHeader();
    if (nested == 0) return;
    for (;;) {
        if (nested > 0) {
            // Levels opened by NestingScope and by this skip share one limit, tested before the
            // push. With _depth 0 and a limit of 256, the 257th nested non-empty container fails;
            // an empty one is not pushed and adds no level.
            if (_depth + pending.size() >= _maxDepth) {
                Fail(_position, "nesting deeper than " + std::to_string(_maxDepth) + " levels");
            }
            pending.push_back(nested);
        }
        while (!pending.empty() && pending.back() == 0) pending.pop_back();
        if (pending.empty()) return;
        // Counted off before the value is read, so a container that is its parent's last value
        // finds the parent still on the stack at zero. The parent is popped after the child, which
        // keeps the stack size equal to the real depth.
        --pending.back();
        nested = SkipHeader();
    }
}

}  // namespace engine::codec
