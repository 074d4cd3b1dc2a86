/*
 * Reads JSON text with a recursive-descent parser and writes MessagePack as it goes, without
 * building a tree. MessagePack puts a container's count before its contents, so Open reserves room
 * for the widest header and notes its offset, Array and Object store the count once the container
 * closes, and Compact closes the gaps after the whole text is read. Value dispatches on the first
 * character and calls itself through Array and Object. The methods that read text share the cursor
 * _at and return false to give up the whole attempt, so nothing is undone on that way out.
 */
#include "engine/codec/JsonStream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/codec/MessagePackWriter.h"
#include "engine/codec/Utf8.h"

namespace engine::codec::detail {

namespace {

// The longest array or map header: one type byte and a four-byte count. No final header is longer,
// so Compact never has to move bytes up.
constexpr std::size_t PlaceholderSize = 5;

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// What may follow a number or a literal.
bool IsDelimiter(char c) {
    return IsSpace(c) || c == ',' || c == ']' || c == '}';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Example: 0xe9 takes the two-byte form, 0xc0 | 3 and 0x80 | 0x29, which gives c3 a9. The caller
// has already joined or refused surrogates.
void AppendUtf8(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// Good for one text: Run takes the writer's bytes. The text must outlive it, as the cursor and the
// stacked keys point into it.
class Streamer {
public:
    Streamer(std::string_view json, std::size_t maxDepth)
        : _at(json.data()), _end(json.data() + json.size()), _maxDepth(maxDepth) {
        _writer.Reserve(json.size() + 16);
    }

    std::optional<Bytes> Run() {
        if (!Value(0)) return std::nullopt;
        // Only whitespace may follow the value, so "1 2" gives none.
        SkipSpace();
        if (_at != _end) return std::nullopt;
        Bytes bytes = _writer.Take();
        Compact(bytes);
        return bytes;
    }

private:
    // at is the placeholder's offset before compaction. count stays 0 for an empty container, and
    // map picks between the two header families.
    struct Header {
        std::size_t at;
        std::uint32_t count;
        bool map;
    };

    void SkipSpace() {
        while (_at != _end && IsSpace(*_at)) ++_at;
    }

    // depth is the number of containers around the value; a container is passed its own level, the
    // outermost being 1.
    bool Value(std::size_t depth) {
        SkipSpace();
        if (_at == _end) return false;
        switch (*_at) {
            case '{':
                return Object(depth + 1);
            case '[':
                return Array(depth + 1);
            case '"': {
                std::string_view text;
                // text may be a view of _unescaped, so it is written before another string is
                // read.
                if (!String(text, true)) return false;
                _writer.WriteString(text);
                return true;
            }
            case 't':
                if (!Literal("true")) return false;
                _writer.WriteBool(true);
                return true;
            case 'f':
                if (!Literal("false")) return false;
                _writer.WriteBool(false);
                return true;
            case 'n':
                if (!Literal("null")) return false;
                _writer.WriteNil();
                return true;
            default:
                return Number();
        }
    }

    bool Literal(std::string_view word) {
        // The length is compared first, so memcmp stays inside the text; the last test refuses a
        // word that runs on, such as "nullx".
        if (static_cast<std::size_t>(_end - _at) < word.size() || std::memcmp(_at, word.data(), word.size()) != 0)
            return false;
        _at += word.size();
        return _at == _end || IsDelimiter(*_at);
    }

    // Returns an index, not a reference, because containers opened inside this one can make
    // _headers reallocate.
    std::size_t Open(bool map) {
        const std::size_t index = _headers.size();
        _headers.push_back({_writer.Size(), 0, map});
        static constexpr std::uint8_t Placeholder[PlaceholderSize] = {0, 0, 0, 0, 0};
        _writer.WriteRaw(ByteSpan(Placeholder, PlaceholderSize));
        return index;
    }

    bool Array(std::size_t depth) {
        // With maxDepth 3, arrays at levels 1 and 2 pass and one at level 3 is left to the
        // caller's other path.
        if (depth >= _maxDepth) return false;
        ++_at;  // '['
        const std::size_t header = Open(false);
        std::uint32_t count = 0;
        SkipSpace();
        // An empty array is settled here, so that the loop needs an element after every comma: in
        // [1,] Value meets ']' and fails.
        if (_at != _end && *_at == ']') {
            ++_at;
            return true;
        }
        while (true) {
            // The limit is tested before the increment, so count cannot wrap and fits the
            // four-byte header.
            if (!Value(depth) || count == std::numeric_limits<std::uint32_t>::max()) return false;
            ++count;
            SkipSpace();
            if (_at == _end) return false;
            if (*_at == ',') {
                ++_at;
                continue;
            }
            if (*_at != ']') return false;
            ++_at;
            break;
        }
        _headers[header].count = count;
        return true;
    }

    bool Object(std::size_t depth) {
        if (depth >= _maxDepth) return false;
        ++_at;  // '{'
        const std::size_t header = Open(true);
        // _keys also holds the unfinished keys of the outer objects; this object's start at base.
        const std::size_t base = _keys.size();
        SkipSpace();
        if (_at != _end && *_at == '}') {
            ++_at;
            return true;
        }
        while (true) {
            SkipSpace();
            if (_at == _end || *_at != '"') return false;
            std::string_view key;
            // A key with an escape would have to be compared unescaped: such texts take the other path.
            if (!String(key, false)) return false;
            _writer.WriteString(key);
            // Objects inside the value stack their keys above this one and cut them off again when
            // they close, so the keys from base on are this object's alone.
            _keys.push_back(key);
            SkipSpace();
            if (_at == _end || *_at != ':') return false;
            ++_at;
            if (!Value(depth)) return false;
            SkipSpace();
            if (_at == _end) return false;
            if (*_at == ',') {
                ++_at;
                continue;
            }
            if (*_at != '}') return false;
            ++_at;
            break;
        }
        const std::size_t count = _keys.size() - base;
        if (count > std::numeric_limits<std::uint32_t>::max() || !Unique(depth, base)) return false;
        _headers[header].count = static_cast<std::uint32_t>(count);
        _keys.resize(base);
        return true;
    }

    // Whether the object's keys (from `base` of the key stack) name no key twice: an object that repeats
    // one keeps its first place and its last value, which the other path resolves. The rows of a table
    // name the keys of the row before, already found unique, so that the check is one comparison a key.
    bool Unique(std::size_t depth, std::size_t base) {
        const std::size_t count = _keys.size() - base;
        const auto first = _keys.begin() + static_cast<std::ptrdiff_t>(base);
        if (_lastKeys.size() <= depth) _lastKeys.resize(depth + 1);
        std::vector<std::string_view>& last = _lastKeys[depth];
        // In [{"id":1,"n":2},{"id":3,"n":4}] the second row matches id and n in order and needs no
        // search.
        if (last.size() == count && std::equal(first, _keys.end(), last.begin())) return true;
        // Sorting puts equal keys side by side and works on a copy, as _keys must keep its order
        // for last. Up to 16 keys, comparing each with those before it costs at most 120
        // comparisons.
        if (count > 16) {
            _sorted.assign(first, _keys.end());
            std::sort(_sorted.begin(), _sorted.end());
            if (std::adjacent_find(_sorted.begin(), _sorted.end()) != _sorted.end()) return false;
        } else {
            for (auto i = first; i != _keys.end(); ++i)
                if (std::find(first, i, *i) != i) return false;
        }
        // Stored only once the keys are known to differ, which is what the quick match above
        // relies on.
        last.assign(first, _keys.end());
        return true;
    }

    // A string at the opening quote; its text is a view of the JSON or, with escapes, of a buffer that
    // holds until the next string.
    bool String(std::string_view& text, bool escapes) {
        const char* start = ++_at;
        while (_at != _end) {
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                text = std::string_view(start, static_cast<std::size_t>(_at - start));
                ++_at;
                return true;
            }
            if (c == '\\') {
                if (!escapes) return false;
                // The text so far is plain; start lets EscapedString copy it before it goes on
                // from the backslash.
                return EscapedString(start, text);
            }
            if (c < 0x20) return false;
            if (c < 0x80) {
                ++_at;
                continue;
            }
            const std::size_t length = Utf8SequenceLength(_at, _end);
            if (length == 0) return false;
            _at += length;
        }
        return false;
    }

    bool EscapedString(const char* start, std::string_view& text) {
        _unescaped.assign(start, _at);
        while (_at != _end) {
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                text = _unescaped;
                ++_at;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const std::size_t length = Utf8SequenceLength(_at, _end);
                if (length == 0) return false;
                _unescaped.append(_at, length);
                _at += length;
                continue;
            }
            if (c != '\\') {
                _unescaped += static_cast<char>(c);
                ++_at;
                continue;
            }
            if (++_at == _end) return false;
            switch (*_at++) {
                case '"':
                    _unescaped += '"';
                    break;
                case '\\':
                    _unescaped += '\\';
                    break;
                case '/':
                    _unescaped += '/';
                    break;
                case 'b':
                    _unescaped += '\b';
                    break;
                case 'f':
                    _unescaped += '\f';
                    break;
                case 'n':
                    _unescaped += '\n';
                    break;
                case 'r':
                    _unescaped += '\r';
                    break;
                case 't':
                    _unescaped += '\t';
                    break;
                case 'u': {
                    std::uint32_t code = 0;
                    if (!Hex4(code)) return false;
                    if (code >= 0xd800 && code <= 0xdbff) {
                        std::uint32_t low = 0;
                        if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u') return false;
                        _at += 2;
                        if (!Hex4(low) || low < 0xdc00 || low > 0xdfff) return false;
                        code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                    } else if ((code >= 0xdc00 && code <= 0xdfff) || code == 0) {
                        // A lone low surrogate, or a NUL inside the text: the other path decides.
                        return false;
                    }
                    AppendUtf8(code, _unescaped);
                    break;
                }
                default:
                    return false;
            }
        }
        return false;
    }

    // Shifts digits into code, so the caller starts it at 0; "00e9" ends as 0xe9. _at moves only
    // when all four are good.
    bool Hex4(std::uint32_t& code) {
        if (_end - _at < 4) return false;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(_at[i]);
            if (digit < 0) return false;
            code = code << 4 | static_cast<std::uint32_t>(digit);
        }
        _at += 4;
        return true;
    }

    // A number in the strict grammar; one whose text has '.', 'e' or 'E' is a float, any other an
    // integer, which must fit 64 bits (and is not "-0").
    bool Number() {
        const char* start = _at;
        const bool negative = *_at == '-';
        if (negative) ++_at;
        if (_at == _end || !IsDigit(*_at)) return false;
        const char* digits = _at;
        // A leading zero stands alone: in 01 the 1 is no delimiter and the number is refused
        // below.
        if (*_at == '0') {
            ++_at;
        } else {
            while (_at != _end && IsDigit(*_at)) ++_at;
        }
        const char* digitsEnd = _at;
        bool isFloat = false;
        if (_at != _end && *_at == '.') {
            isFloat = true;
            ++_at;
            if (_at == _end || !IsDigit(*_at)) return false;
            while (_at != _end && IsDigit(*_at)) ++_at;
        }
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            isFloat = true;
            ++_at;
            if (_at != _end && (*_at == '+' || *_at == '-')) ++_at;
            if (_at == _end || !IsDigit(*_at)) return false;
            while (_at != _end && IsDigit(*_at)) ++_at;
        }
        if (_at != _end && !IsDelimiter(*_at)) return false;
        if (isFloat) {
            double value = 0;
            // The text is checked against the grammar first because from_chars also takes inf and
            // nan. A value out of range, such as 1e400, comes back as an error.
            const auto [end, error] = std::from_chars(start, _at, value);
            if (error != std::errc() || end != _at || !std::isfinite(value)) return false;
            _writer.WriteDouble(value);
            return true;
        }
        const std::size_t length = static_cast<std::size_t>(digitsEnd - digits);
        if (length > 20) return false;
        std::uint64_t magnitude = 0;
        for (const char* d = digits; d != digitsEnd; ++d) {
            const auto digit = static_cast<std::uint64_t>(*d - '0');
            // Tests before multiplying, so nothing wraps: for 18446744073709551616 the last step
            // has magnitude 1844674407370955161 and digit 6, where at most 1844674407370955160 is
            // allowed.
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
            magnitude = magnitude * 10 + digit;
        }
        if (!negative) {
            _writer.WriteUInt(magnitude);
            return true;
        }
        constexpr std::uint64_t Lowest = std::uint64_t{1} << 63;
        if (magnitude == 0 || magnitude > Lowest) return false;
        // 2^63 has no positive int64_t to negate, so the lowest value is named directly.
        _writer.WriteInt(magnitude == Lowest ? std::numeric_limits<std::int64_t>::min()
                                             : -static_cast<std::int64_t>(magnitude));
        return true;
    }

    // Gives every placeholder its container's shortest header, moving what follows it down.
    void Compact(Bytes& bytes) const {
        // Example: [[1,2]] is 12 bytes with placeholders at 0 and 5. 0x91 goes to 0 with nothing
        // to move, 0x92 to 1, then the bytes 01 02 move from 10 to 2, leaving 91 92 01 02.
        if (_headers.empty()) return;
        std::size_t to = _headers.front().at;
        for (std::size_t i = 0; i < _headers.size(); ++i) {
            const Header& header = _headers[i];
            std::uint8_t form[PlaceholderSize];
            std::size_t length;
            // A count up to 15 sits in the type byte itself; 16 items in an array need dc 00 10.
            if (header.count <= 15) {
                form[0] = static_cast<std::uint8_t>((header.map ? 0x80 : 0x90) | header.count);
                length = 1;
            } else if (header.count <= 0xffff) {
                form[0] = header.map ? 0xde : 0xdc;
                MessagePackWriter::StoreBigEndian<2>(form + 1, header.count);
                length = 3;
            } else {
                form[0] = header.map ? 0xdf : 0xdd;
                MessagePackWriter::StoreBigEndian<4>(form + 1, header.count);
                length = 5;
            }
            std::memcpy(bytes.data() + to, form, length);
            to += length;
            const std::size_t from = header.at + PlaceholderSize;
            const std::size_t until = i + 1 < _headers.size() ? _headers[i + 1].at : bytes.size();
            // memmove, as source and target can overlap. Going front to back is right because to
            // never passes the next unread byte.
            if (until > from && to != from) std::memmove(bytes.data() + to, bytes.data() + from, until - from);
            to += until - from;
        }
        bytes.resize(to);
    }

    const char* _at;
    const char* _end;
    std::size_t _maxDepth;
    MessagePackWriter _writer;
    std::vector<Header> _headers;
    // The keys of the objects being read, innermost last; and of the last object read at each depth.
    std::vector<std::string_view> _keys;
    // Indexed by depth, so rows of an outer table are not compared with objects nested in them.
    std::vector<std::vector<std::string_view>> _lastKeys;
    std::vector<std::string_view> _sorted;
    std::string _unescaped;
};

}  // namespace

// Each call builds its own Streamer, so no keys or headers carry over from one text to the next.
std::optional<Bytes> StreamJsonToMessagePack(std::string_view json, std::size_t maxDepth) {
    if (json.empty()) return std::nullopt;
    return Streamer(json, maxDepth).Run();
}

}  // namespace engine::codec::detail
