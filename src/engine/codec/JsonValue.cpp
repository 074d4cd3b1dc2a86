#include "engine/codec/JsonValue.h"

#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "engine/codec/CodecError.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/MessagePackReader.h"
#include "engine/codec/MessagePackWriter.h"

namespace engine::codec {

namespace {

// Texts up to this size leave the thread's parser its buffers (about 15 bytes for each byte of text)
// for the next text; a larger text's are given back after it unless a JsonConverter::Batch lives.
constexpr std::size_t KeptParserCapacity = std::size_t{256} << 10;

}  // namespace

struct JsonText::Parser {
    simdjson::dom::parser parser;
    // The text copied with the padding the parser reads past its end, kept like the parser's buffers.
    std::unique_ptr<char[]> padded;
    std::size_t paddedCapacity = 0;
    bool busy = false;
    int batches = 0;

    // Room for texts of `size` bytes in the parser and the padded copy, made once for a run of texts
    // rather than again as each larger one comes; false when it cannot be had.
    bool Reserve(std::size_t size, std::size_t maxDepth) {
        if (!padded || size > paddedCapacity) {
            padded.reset();
            paddedCapacity = 0;
            padded.reset(new (std::nothrow) char[size + simdjson::SIMDJSON_PADDING]);
            if (!padded) return false;
            paddedCapacity = size;
        }
        if (parser.max_depth() != maxDepth || parser.capacity() < size)
            return parser.allocate(std::max({parser.capacity(), size, std::size_t{64}}), maxDepth) ==
                   simdjson::SUCCESS;
        return true;
    }

    void GiveBackLargeBuffers() {
        if (batches > 0) return;
        if (parser.capacity() > KeptParserCapacity) parser = simdjson::dom::parser{};
        if (paddedCapacity > KeptParserCapacity) {
            padded.reset();
            paddedCapacity = 0;
        }
    }
};

namespace {

JsonText::Parser& ThisThreadParser() {
    thread_local JsonText::Parser parser;
    return parser;
}

// Writes tape values as MessagePack. An object's repeated keys keep the first place and the last value;
// finding out whether an object repeats a key is the only search, and the rows of a table make it a
// comparison with the keys of the row before.
class JsonTapeWriter {
public:
    JsonTapeWriter(const std::uint64_t* tape, const std::uint8_t* strings, MessagePackWriter& writer)
        : _tape(tape), _strings(strings), _writer(writer) {}

    void Write(std::size_t index) {
        const std::uint64_t word = _tape[index];
        switch (detail::tape::KindOf(word)) {
            case 'n':
                _writer.WriteNil();
                return;
            case 't':
                _writer.WriteBool(true);
                return;
            case 'f':
                _writer.WriteBool(false);
                return;
            case 'l':
                _writer.WriteInt(std::bit_cast<std::int64_t>(_tape[index + 1]));
                return;
            case 'u':
                _writer.WriteUInt(_tape[index + 1]);
                return;
            case 'd':
                _writer.WriteDouble(std::bit_cast<double>(_tape[index + 1]));
                return;
            case '"':
                _writer.WriteString(Key(index));
                return;
            case '[': {
                _writer.WriteArrayHeader(detail::tape::CountOf(_tape, index));
                const std::size_t end = static_cast<std::uint32_t>(word) - 1;
                for (std::size_t i = index + 1; i < end; i = detail::tape::After(_tape, i)) Write(i);
                return;
            }
            case '{':
                WriteObject(index);
                return;
            default:
                return;  // no value starts with any other word
        }
    }

private:
    // Keys and their values are the tape's words: a key at k, its value at k + 1.
    struct Entry {
        std::size_t key;
        std::size_t value;
    };

    std::string_view Key(std::size_t index) const { return detail::tape::StringAt(_tape, _strings, index); }

    void WriteObject(std::size_t index) {
        const std::size_t count = detail::tape::CountOf(_tape, index);
        const std::size_t end = static_cast<std::uint32_t>(_tape[index]) - 1;
        if (IsFreeOfRepeats(index, end, count)) {
            _writer.WriteMapHeader(count);
            for (std::size_t k = index + 1; k < end; k = detail::tape::After(_tape, k + 1)) {
                _writer.WriteString(Key(k));
                Write(k + 1);
            }
            return;
        }
        // Nested objects use the list above this one's entries.
        const std::size_t base = _entries.size();
        for (std::size_t k = index + 1; k < end; k = detail::tape::After(_tape, k + 1))
            _entries.push_back({k, k + 1});
        const std::size_t distinct = KeepFirstPlaceAndLastValue(base);
        _writer.WriteMapHeader(distinct);
        for (std::size_t i = 0; i < distinct; ++i) {
            const Entry entry = _entries[base + i];
            _writer.WriteString(Key(entry.key));
            Write(entry.value);
        }
        _entries.resize(base);
    }

    bool IsFreeOfRepeats(std::size_t index, std::size_t end, std::size_t count) {
        if (count <= 1) return true;
        // The rows of a table name the same keys in the same order: an object whose keys match, one by
        // one, those of the last object found free of repeats is free of them too.
        if (count == _shape.size()) {
            std::size_t i = 0;
            for (std::size_t k = index + 1; k < end && Key(k) == _shape[i];
                 k = detail::tape::After(_tape, k + 1))
                ++i;
            if (i == count) return true;
        }
        bool repeats = false;
        if (count <= SmallObject) {
            std::string_view keys[SmallObject];
            std::size_t n = 0;
            for (std::size_t k = index + 1; k < end && !repeats; k = detail::tape::After(_tape, k + 1)) {
                const std::string_view key = Key(k);
                for (std::size_t j = 0; j < n && !repeats; ++j) repeats = keys[j] == key;
                keys[n++] = key;
            }
        } else {
            repeats = HasRepeatedKey(index, end, count);
        }
        if (!repeats && count <= MaxShape) {
            _shape.clear();
            for (std::size_t k = index + 1; k < end; k = detail::tape::After(_tape, k + 1))
                _shape.push_back(Key(k));
        }
        return !repeats;
    }

    bool HasRepeatedKey(std::size_t index, std::size_t end, std::size_t count) {
        const std::size_t mask = Slots(count);
        bool repeats = false;
        for (std::size_t k = index + 1; k < end && !repeats; k = detail::tape::After(_tape, k + 1)) {
            const std::string_view key = Key(k);
            for (std::size_t slot = std::hash<std::string_view>{}(key)&mask;; slot = (slot + 1) & mask) {
                if (_keys[slot].data() == nullptr) {
                    _keys[slot] = key;
                    _used.push_back(slot);
                    break;
                }
                if (_keys[slot] == key) {
                    repeats = true;
                    break;
                }
            }
        }
        ClearSlots();
        return repeats;
    }

    // Keeps the first appearance of each key among _entries[base..], given the value of its last one.
    std::size_t KeepFirstPlaceAndLastValue(std::size_t base) {
        const std::size_t mask = Slots(_entries.size() - base);
        std::size_t kept = base;
        for (std::size_t i = base; i < _entries.size(); ++i) {
            const std::string_view key = Key(_entries[i].key);
            for (std::size_t slot = std::hash<std::string_view>{}(key)&mask;; slot = (slot + 1) & mask) {
                if (_keys[slot].data() == nullptr) {
                    _keys[slot] = key;
                    _places[slot] = kept;
                    _used.push_back(slot);
                    _entries[kept++] = _entries[i];
                    break;
                }
                if (_keys[slot] == key) {
                    _entries[_places[slot]].value = _entries[i].value;
                    break;
                }
            }
        }
        ClearSlots();
        _entries.resize(kept);
        return kept - base;
    }

    // An open-addressing table of keys (a null view is a free slot) at most half full; its mask.
    std::size_t Slots(std::size_t count) {
        const std::size_t size = std::bit_ceil(count * 2);
        if (_keys.size() < size) {
            _keys.resize(size);
            _places.resize(size);
        }
        return size - 1;
    }
    void ClearSlots() {
        for (const std::size_t slot : _used) _keys[slot] = {};
        _used.clear();
    }

    static constexpr std::size_t SmallObject = 8;
    static constexpr std::size_t MaxShape = 64;

    const std::uint64_t* _tape;
    const std::uint8_t* _strings;
    MessagePackWriter& _writer;
    std::vector<std::string_view> _shape;
    std::vector<Entry> _entries;
    std::vector<std::string_view> _keys;
    std::vector<std::size_t> _places;
    std::vector<std::size_t> _used;
};

}  // namespace

std::size_t detail::tape::CountOf(const std::uint64_t* tape, std::size_t index) {
    constexpr std::uint64_t Saturated = 0xffffff;
    const std::uint64_t count = (tape[index] >> 32) & Saturated;
    if (count < Saturated) return count;
    const bool object = KindOf(tape[index]) == '{';
    const std::size_t end = static_cast<std::uint32_t>(tape[index]) - 1;
    std::size_t walked = 0;
    for (std::size_t i = index + 1; i < end; i = After(tape, object ? i + 1 : i)) ++walked;
    return walked;
}

void JsonValue::NotDirect() {
    throw detail::JsonNotDirect{};
}

void JsonValue::WriteMessagePack(MessagePackWriter& writer) const {
    JsonTapeWriter(_tape, _strings, writer).Write(_index);
}

void detail::ReadThroughMessagePack(const JsonValue& value, std::size_t maxDepth,
                                    void (*read)(void* context, MessagePackReader& reader), void* context) {
    MessagePackWriter writer;
    value.WriteMessagePack(writer);
    const Bytes bytes = writer.Take();
    MessagePackReader reader(bytes, maxDepth);
    read(context, reader);
    if (!reader.End()) JsonValue::NotDirect();
}

JsonText::JsonText() : _parser(&ThisThreadParser()) {
    // A text read while another is being read on this thread (a formatter that parses a string member)
    // gets a parser of its own, which the outer text's tape does not share.
    if (_parser->busy) {
        _own = std::make_unique<Parser>();
        _parser = _own.get();
    }
    _parser->busy = true;
}

JsonText::~JsonText() {
    _parser->busy = false;
    _parser->GiveBackLargeBuffers();
}

bool JsonText::Parse(std::string_view json, std::size_t maxDepth) {
    // The parser counts nesting so that a text it accepts nests no deeper than its limit.
    if (!_parser->Reserve(json.size(), maxDepth)) return false;
    if (!json.empty()) std::memcpy(_parser->padded.get(), json.data(), json.size());
    std::memset(_parser->padded.get() + json.size(), 0, simdjson::SIMDJSON_PADDING);
    simdjson::dom::element root;
    return _parser->parser.parse(_parser->padded.get(), json.size(), false).get(root) == simdjson::SUCCESS;
}

bool JsonText::ParseElements(std::string_view elements, std::size_t maxDepth) {
    const std::size_t size = elements.size() + 2;
    if (!_parser->Reserve(size, maxDepth)) return false;
    char* text = _parser->padded.get();
    text[0] = '[';
    if (!elements.empty()) std::memcpy(text + 1, elements.data(), elements.size());
    text[size - 1] = ']';
    std::memset(text + size, 0, simdjson::SIMDJSON_PADDING);
    simdjson::dom::element root;
    return _parser->parser.parse(text, size, false).get(root) == simdjson::SUCCESS;
}

JsonValue JsonText::Root() const {
    const simdjson::dom::document& document = _parser->parser.doc;
    return JsonValue(document.tape.get(), document.string_buf.get(), 1);  // word 0 is the root marker
}

JsonConverter::Batch::Batch() {
    ++ThisThreadParser().batches;
}

JsonConverter::Batch::Batch(std::size_t largestText, std::size_t maxDepth) : Batch() {
    JsonText::Parser& parser = ThisThreadParser();
    // A parser busy with an outer text keeps its size; a failure here is met again at the text's parse.
    if (!parser.busy) parser.Reserve(largestText, maxDepth);
}

JsonConverter::Batch::~Batch() {
    JsonText::Parser& parser = ThisThreadParser();
    --parser.batches;
    if (!parser.busy) parser.GiveBackLargeBuffers();
}

}  // namespace engine::codec
