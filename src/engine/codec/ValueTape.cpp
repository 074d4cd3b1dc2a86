#include "engine/codec/ValueTape.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/codec/CodecError.h"
#include "engine/codec/MessagePackWriter.h"

namespace engine::codec {

namespace {

// Objects up to this many entries check repeated keys pairwise, which beats hashing them.
constexpr std::uint32_t SmallObject = 8;

// Where and what, from a parser fault. The parser's own text ends by quoting the token it stopped in
// ("; last read: '...'"), which is the input and so is cut away; its position is the count of bytes read,
// the faulty one included.
std::string DescribeJsonFault(std::size_t position, std::size_t size, const std::string& token,
                              const nlohmann::detail::exception& fault) {
    std::string kind;
    if (fault.id == 406) {
        kind = "a number out of the range of a double";
    } else {
        kind = fault.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
        if (const std::size_t tag = kind.find("] "); tag != std::string::npos) kind.erase(0, tag + 2);
        if (kind.starts_with("parse error")) {
            if (const std::size_t colon = kind.find(": "); colon != std::string::npos)
                kind.erase(0, colon + 2);
        }
        const std::string_view quote = "; last read: '";
        if (const std::size_t at = kind.find(quote); at != std::string::npos) {
            const std::size_t tokenEnd = at + quote.size() + token.size();
            const bool exact = kind.compare(at + quote.size(), token.size(), token) == 0 &&
                               tokenEnd < kind.size() && kind[tokenEnd] == '\'';
            // What follows the quoted token names token kinds only ("; expected ...").
            kind.erase(at, exact ? tokenEnd + 1 - at : std::string::npos);
        }
    }
    const std::size_t offset = std::min(position == 0 ? 0 : position - 1, size);
    return "not valid JSON at byte " + std::to_string(offset) + ": " + kind;
}

}  // namespace

// Records JSON text on a tape while the parser reads it, scalars and keys encoded as MessagePack.
class JsonTapeBuilder {
public:
    JsonTapeBuilder(ValueTape& tape, std::size_t maxDepth, std::size_t textSize)
        : _tape(tape), _maxDepth(maxDepth), _textSize(textSize) {
        _bytes.Reserve(textSize);  // the encoding is about as long as the text, or shorter
    }

    bool null() {
        Scalar();
        _bytes.WriteNil();
        return true;
    }
    bool boolean(bool value) {
        Scalar();
        _bytes.WriteBool(value);
        return true;
    }
    bool number_integer(std::int64_t value) {
        Scalar();
        _bytes.WriteInt(value);
        return true;
    }
    bool number_unsigned(std::uint64_t value) {
        Scalar();
        _bytes.WriteUInt(value);
        return true;
    }
    bool number_float(double value, const std::string&) {
        Scalar();
        _bytes.WriteDouble(value);
        return true;
    }
    bool string(std::string& value) {
        Scalar();
        _bytes.WriteString(value);
        return true;
    }
    bool binary(nlohmann::json::binary_t& value) {
        Scalar();
        _bytes.WriteBinary(value);
        return true;
    }

    bool start_object(std::size_t) { return Open(ValueTape::Kind::Object); }
    bool start_array(std::size_t) { return Open(ValueTape::Kind::Array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& key) {
        _tape.AddToCount(_open.back().node);
        _tape.Add(_bytes.Size(), ValueTape::Kind::Key);
        _bytes.WriteString(key);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& fault) {
        _error = DescribeJsonFault(position, _textSize, token, fault);
        return false;
    }

    const std::string& Error() const { return _error; }
    Bytes TakeBytes() { return _bytes.Take(); }

private:
    static constexpr std::uint32_t NoRun = 0;  // node 0 is the root, never a run inside an array

    struct Frame {
        std::uint32_t node;
        std::uint32_t run;  // the array's Scalars node that the next scalar joins, or NoRun
    };

    void Scalar() {
        if (_open.empty()) {
            _tape.Add(_bytes.Size(), ValueTape::Kind::Scalars, 1);
            return;
        }
        Frame& frame = _open.back();
        if (_tape.KindOf(frame.node) == ValueTape::Kind::Object) {
            // The key just recorded holds its value.
            _tape.SetKind(static_cast<std::uint32_t>(_tape._nodes.size() - 1), ValueTape::Kind::Member);
            return;
        }
        _tape.AddToCount(frame.node);
        if (frame.run == NoRun)
            frame.run = _tape.Add(_bytes.Size(), ValueTape::Kind::Scalars, 1);
        else
            _tape.AddToCount(frame.run);
    }

    bool Open(ValueTape::Kind kind) {
        if (!_open.empty() && _tape.KindOf(_open.back().node) == ValueTape::Kind::Array) {
            _tape.AddToCount(_open.back().node);
            _open.back().run = NoRun;
        }
        if (_open.size() >= _maxDepth) {
            _error = "JSON nests deeper than " + std::to_string(_maxDepth) + " levels";
            return false;
        }
        _open.push_back({_tape.Add(_bytes.Size(), kind), NoRun});
        return true;
    }

    bool Close() {
        _tape.Close(_open.back().node);
        _open.pop_back();
        return true;
    }

    ValueTape& _tape;
    std::size_t _maxDepth;
    std::size_t _textSize;
    MessagePackWriter _bytes;
    std::vector<Frame> _open;  // the containers being read, outermost first
    std::string _error;
};

ValueTape ValueTape::FromJson(std::string_view json, std::size_t maxDepth) {
    // The parser takes a NUL byte for the end of the text, which would let it accept a prefix.
    if (const std::size_t nul = json.find('\0'); nul != std::string_view::npos)
        throw DecodeError("not valid JSON at byte " + std::to_string(nul) + ": a NUL byte");
    ValueTape tape;
    tape._ownsBytes = true;
    tape._nodes.reserve(json.size() / 16);  // a table's rows need about one node per 20 bytes of text
    JsonTapeBuilder builder(tape, maxDepth, json.size());
    if (!nlohmann::json::sax_parse(json.begin(), json.end(), &builder)) throw DecodeError(builder.Error());
    tape._bytes = builder.TakeBytes();
    tape.Finish(tape._bytes.size());
    return tape;
}

ValueTape ValueTape::FromMessagePack(MessagePackReader& reader) {
    ValueTape tape;
    tape._source = reader.Data();
    tape.Record(reader);
    tape.Finish(reader.Position());
    return tape;
}

namespace {

bool IsContainer(MessagePackType type) {
    return type == MessagePackType::Array || type == MessagePackType::Map;
}

}  // namespace

void ValueTape::Record(MessagePackReader& reader) {
    const std::size_t at = reader.Position();
    switch (reader.PeekType()) {
        case MessagePackType::Array: {
            MessagePackReader::NestingScope scope(reader);
            const std::uint32_t node = Add(at, Kind::Array, reader.ReadArrayHeader());
            std::uint32_t run = 0;
            for (std::uint32_t i = Count(node); i > 0; --i) {
                if (IsContainer(reader.PeekType())) {
                    run = 0;
                    Record(reader);
                } else {
                    RecordScalar(reader, run);
                }
            }
            Close(node);
            return;
        }
        case MessagePackType::Map: {
            MessagePackReader::NestingScope scope(reader);
            const std::uint32_t node = Add(at, Kind::Object, reader.ReadMapHeader());
            for (std::uint32_t i = Count(node); i > 0; --i) {
                if (reader.PeekType() != MessagePackType::String) {
                    reader.Fail(reader.Position(), std::string("a JSON object key must be a string, found ") +
                                                       ToString(reader.PeekType()));
                }
                const std::uint32_t key = Add(reader.Position(), Kind::Key);
                reader.ReadStringView();
                if (IsContainer(reader.PeekType())) {
                    Record(reader);
                } else {
                    std::uint32_t member = key;  // the value joins its key's node
                    RecordScalar(reader, member);
                    SetKind(key, Kind::Member);
                }
            }
            Close(node);
            return;
        }
        default: {
            std::uint32_t run = 0;
            RecordScalar(reader, run);
            return;
        }
    }
}

// Skips one scalar, adding it to `run` (a node, or 0 for a new Scalars node).
void ValueTape::RecordScalar(MessagePackReader& reader, std::uint32_t& run) {
    const MessagePackType type = reader.PeekType();
    if (type == MessagePackType::Binary || type == MessagePackType::Extension)
        reader.Fail(reader.Position(), std::string("JSON cannot hold a ") + ToString(type));
    if (run == 0)
        run = Add(reader.Position(), Kind::Scalars, 1);
    else if (KindOf(run) == Kind::Scalars)
        AddToCount(run);
    reader.Skip();
}

std::uint32_t ValueTape::Add(std::size_t offset, Kind kind, std::uint32_t count) {
    constexpr std::size_t limit = std::numeric_limits<std::uint32_t>::max();
    if (offset > limit || _nodes.size() >= limit - 1 || count > (limit >> KindBits))
        throw DecodeError("value too large to convert (over 4 GiB or 500 million elements)");
    const auto node = static_cast<std::uint32_t>(_nodes.size());
    _nodes.push_back(
        {static_cast<std::uint32_t>(offset), node + 1, count << KindBits | static_cast<std::uint32_t>(kind)});
    if (kind == Kind::Array || kind == Kind::Object) ++_containers;
    return node;
}

void ValueTape::SetKind(std::uint32_t node, Kind kind) {
    _nodes[node].info = (_nodes[node].info & ~KindMask) | static_cast<std::uint32_t>(kind);
}

void ValueTape::AddToCount(std::uint32_t node) {
    if (Count(node) == (std::numeric_limits<std::uint32_t>::max() >> KindBits))
        throw DecodeError("value too large to convert (over 500 million elements)");
    _nodes[node].info += 1u << KindBits;
}

void ValueTape::Close(std::uint32_t node) {
    _nodes[node].next = static_cast<std::uint32_t>(_nodes.size());
}

// Ends the tape with a node that marks where the last encoding ends.
void ValueTape::Finish(std::size_t end) {
    Add(end, Kind::Scalars);
}

std::size_t ValueTape::KeyEnd(std::uint32_t node) const {
    const ByteSpan data = Data();
    const std::size_t at = _nodes[node].offset;
    const std::uint8_t lead = data[at];
    if (lead >= 0xa0 && lead <= 0xbf) return at + 1 + (lead & 0x1f);
    std::size_t header = lead == 0xd9 ? 1 : lead == 0xda ? 2 : 4;  // str8, str16, str32
    std::size_t length = 0;
    for (std::size_t i = 1; i <= header; ++i) length = (length << 8) | data[at + i];
    return at + 1 + header + length;
}

ByteSpan ValueTape::KeyOf(std::uint32_t node) const {
    return Data().subspan(_nodes[node].offset, KeyEnd(node) - _nodes[node].offset);
}

std::size_t ValueTape::ScalarsOffset(std::uint32_t node) const {
    return KindOf(node) == Kind::Member ? KeyEnd(node) : _nodes[node].offset;
}

ByteSpan ValueTape::ScalarsOf(std::uint32_t node) const {
    const std::size_t start = ScalarsOffset(node);
    return Data().subspan(start, _nodes[node + 1].offset - start);
}

std::string_view ValueTape::Name(std::uint32_t node) const {
    const ByteSpan key = KeyOf(node);
    return {reinterpret_cast<const char*>(key.data()), key.size()};
}

std::size_t ValueTape::AppendEntries(std::uint32_t object, std::vector<Entry>& entries) {
    const std::size_t base = entries.size();
    const std::uint32_t count = Count(object);
    // The rows of a table name the same keys in the same order: an object whose keys match, one by one,
    // those of the last object found free of repeats is free of them too, and needs no search.
    bool sameShape = count == _shape.size();
    std::uint32_t key = object + 1;
    for (std::uint32_t i = 0; i < count; ++i) {
        const bool member = KindOf(key) == Kind::Member;
        entries.push_back({key, member ? key : key + 1});
        if (sameShape && Name(key) != _shape[i]) sameShape = false;
        key = member ? key + 1 : Next(key + 1);
    }
    if (sameShape) return count;
    const std::size_t distinct = ResolveRepeats(entries, base);
    if (distinct == count && count <= MaxShape) {
        _shape.clear();
        for (std::size_t i = base; i < entries.size(); ++i) _shape.push_back(Name(entries[i].key));
    }
    return distinct;
}

// Keeps the first appearance of each key among entries[base..], given the value of its last one.
std::size_t ValueTape::ResolveRepeats(std::vector<Entry>& entries, std::size_t base) {
    const std::size_t count = entries.size() - base;
    std::size_t kept = base;
    if (count <= SmallObject) {
        for (std::size_t i = base; i < entries.size(); ++i) {
            const std::string_view name = Name(entries[i].key);
            std::size_t first = base;
            while (first < kept && Name(entries[first].key) != name) ++first;
            if (first < kept)
                entries[first].value = entries[i].value;
            else
                entries[kept++] = entries[i];
        }
        entries.resize(kept);
        return kept - base;
    }
    // Each slot holds a kept entry's place after `base` plus one; 0 is free. At most half the slots fill.
    const std::size_t size = std::bit_ceil(count * 2);
    if (_slots.size() < size) _slots.resize(size);
    const std::size_t mask = size - 1;
    for (std::size_t i = base; i < entries.size(); ++i) {
        const std::string_view name = Name(entries[i].key);
        for (std::size_t slot = std::hash<std::string_view>{}(name)&mask;; slot = (slot + 1) & mask) {
            const std::uint32_t held = _slots[slot];
            if (held == 0) {
                entries[kept++] = entries[i];
                _slots[slot] = static_cast<std::uint32_t>(kept - base);
                _usedSlots.push_back(static_cast<std::uint32_t>(slot));
                break;
            }
            Entry& first = entries[base + held - 1];
            if (Name(first.key) == name) {
                first.value = entries[i].value;
                break;
            }
        }
    }
    for (const std::uint32_t slot : _usedSlots) _slots[slot] = 0;
    _usedSlots.clear();
    entries.resize(kept);
    return kept - base;
}

}  // namespace engine::codec
