#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/codec/Bytes.h"

namespace engine::codec {

class MessagePackReader;
class MessagePackWriter;

namespace detail::tape {
// The kind of a tape word, and where the value after the one at `index` starts.
inline char KindOf(std::uint64_t word) {
    return static_cast<char>(word >> 56);
}
[[gnu::always_inline]] inline std::size_t After(const std::uint64_t* tape, std::size_t index) {
    const std::uint64_t word = tape[index];
    switch (KindOf(word)) {
        case '[':
        case '{':
            return static_cast<std::uint32_t>(word);  // the index past the container's end word
        case 'l':
        case 'u':
        case 'd':
            return index + 2;
        default:
            return index + 1;
    }
}
inline std::string_view StringAt(const std::uint64_t* tape, const std::uint8_t* strings, std::size_t index) {
    const std::size_t offset = tape[index] & 0x00ffffffffffffffu;
    std::uint32_t length;
    std::memcpy(&length, strings + offset, sizeof length);
    return {reinterpret_cast<const char*>(strings + offset + sizeof length), length};
}
// Elements of an array or fields of an object; the tape's count stops at 2^24 - 1.
std::size_t CountOf(const std::uint64_t* tape, std::size_t index);
}  // namespace detail::tape

// One value of a parsed JSON text, read in place. The text is parsed by simdjson into its tape: one
// 64-bit word per value whose top byte tells the kind ('n', 't', 'f', 'l' int64, 'u' uint64, 'd'
// double, '"' string, '[' array, '{' object), numbers in the word after, strings as an offset into the
// document's string buffer (a 32-bit length, then the bytes), containers with the index past their end
// and their count. A value is valid while the JsonText it came from lives.
//
// Formatters read typed values straight off it. Whatever a fast reader does not take as it is (a value
// of another kind, a number out of range) it leaves to the conversion through MessagePack by calling
// NotDirect(): that conversion then decides, with the results and errors it has always had.
class JsonValue {
public:
    enum class Kind : char {
        Null = 'n',
        True = 't',
        False = 'f',
        Int = 'l',
        UInt = 'u',
        Double = 'd',
        String = '"',
        Array = '[',
        Object = '{',
    };

    JsonValue(const std::uint64_t* tape, const std::uint8_t* strings, std::size_t index)
        : _tape(tape), _strings(strings), _index(index) {}

    Kind GetKind() const { return static_cast<Kind>(_tape[_index] >> 56); }
    bool IsNull() const { return GetKind() == Kind::Null; }

    // Leaves the value to the conversion through MessagePack.
    [[noreturn]] static void NotDirect();

    bool ReadBool() const {
        if (GetKind() == Kind::True) return true;
        if (GetKind() != Kind::False) NotDirect();
        return false;
    }
    template <std::integral T>
    T ReadInteger() const {
        if (GetKind() == Kind::Int) {
            const auto value = std::bit_cast<std::int64_t>(_tape[_index + 1]);
            if (std::in_range<T>(value)) return static_cast<T>(value);
        } else if (GetKind() == Kind::UInt) {
            const std::uint64_t value = _tape[_index + 1];
            if (std::in_range<T>(value)) return static_cast<T>(value);
        }
        NotDirect();
    }
    // A float or an integer, as MessagePack reading converts them.
    double ReadDouble() const {
        switch (GetKind()) {
            case Kind::Double:
                return std::bit_cast<double>(_tape[_index + 1]);
            case Kind::Int:
                return static_cast<double>(std::bit_cast<std::int64_t>(_tape[_index + 1]));
            case Kind::UInt:
                return static_cast<double>(_tape[_index + 1]);
            default:
                NotDirect();
        }
    }
    std::string_view ReadString() const {
        if (GetKind() != Kind::String) NotDirect();
        return StringAt(_index);
    }

    // Elements of an array, or fields of an object (repeats included).
    std::size_t Count() const { return detail::tape::CountOf(_tape, _index); }
    // body(JsonValue element) for each element of an array.
    template <class Body>
    void ForEachElement(Body&& body) const {
        const std::size_t end = EndOfContainer();
        for (std::size_t i = _index + 1; i < end; i = detail::tape::After(_tape, i))
            body(JsonValue(_tape, _strings, i));
    }
    // body(std::string_view key, JsonValue value) for each field of an object, in text order.
    template <class Body>
    void ForEachField(Body&& body) const {
        const std::size_t end = EndOfContainer();
        for (std::size_t i = _index + 1; i < end; i = detail::tape::After(_tape, i + 1))
            body(StringAt(i), JsonValue(_tape, _strings, i + 1));
    }

    // The value as MessagePack, as JsonConverter::ToMessagePack writes it: objects with a repeated key
    // keep its first place and its last value.
    void WriteMessagePack(MessagePackWriter& writer) const;

private:
    // A container's end word (its ']' or '}').
    std::size_t EndOfContainer() const { return static_cast<std::uint32_t>(_tape[_index]) - 1; }
    std::string_view StringAt(std::size_t index) const {
        return detail::tape::StringAt(_tape, _strings, index);
    }

    const std::uint64_t* _tape;
    const std::uint8_t* _strings;
    std::size_t _index;
};

// A JSON text parsed for reading in place, on the calling thread's parser (or a parser of its own when
// the thread's is busy with another text). The parser keeps its buffers for the next text when they
// are small or a JsonConverter::Batch lives; see JsonConverter.
class JsonText {
public:
    JsonText();
    ~JsonText();
    JsonText(const JsonText&) = delete;
    JsonText& operator=(const JsonText&) = delete;

    // False when the parser refuses the text: any fault (a NUL byte among them), a byte-order mark, an
    // integer beyond 64 bits, nesting deeper than maxDepth. The conversion through the value tape then
    // decides, and names the fault.
    bool Parse(std::string_view json, std::size_t maxDepth);
    // Parses the elements of an array given without its brackets, as Parse parses "[" + elements + "]".
    bool ParseElements(std::string_view elements, std::size_t maxDepth);
    // The text's value; only after Parse returned true.
    JsonValue Root() const;

    // A parser and whether a text on it is being read.
    struct Parser;

private:
    Parser* _parser;
    std::unique_ptr<Parser> _own;
};

namespace detail {
// Thrown by JsonValue::NotDirect; caught where a text is read, which then takes the path through
// MessagePack.
struct JsonNotDirect {};

// The value's MessagePack handed to read(context, reader), which must take it whole: the way any
// formatter without a reader of its own reads JSON.
void ReadThroughMessagePack(const JsonValue& value, std::size_t maxDepth,
                            void (*read)(void* context, MessagePackReader& reader), void* context);
}  // namespace detail

}  // namespace engine::codec
