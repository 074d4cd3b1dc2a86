#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/codec/Bytes.h"
#include "engine/codec/MessagePackReader.h"

namespace engine::codec {

// The outline of one JSON or MessagePack value, recorded in one pass so that a conversion can write the
// value in a second pass in time linear in its size: every container's count and end are known before
// its contents are written, and an object's repeated keys are resolved by hashing, without searching
// earlier keys or moving written bytes.
//
// Every scalar and key is held as its MessagePack encoding: for JSON text in bytes of the tape's own,
// for MessagePack in the bytes read (which must outlive the tape). The nodes follow the text: each
// container is followed by its contents, and each node's encoding ends where the next node's starts.
// To stay small, consecutive scalars of an array share one node, and so do a key and a scalar value.
// Offsets are 32-bit: a value over 4 GiB is a DecodeError.
class ValueTape {
public:
    enum class Kind : std::uint8_t {
        Scalars,  // one scalar, or consecutive scalars of an array
        Member,   // an object key and its scalar value
        Key,      // an object key whose value, a container, is the next node
        Array,
        Object,
    };
    // An object entry: the node that names the key, and the node that holds the value (a Member holds
    // both).
    struct Entry {
        std::uint32_t key;
        std::uint32_t value;
    };
    static constexpr std::uint32_t Root = 0;

    // DecodeError names the byte where the text stops being JSON and what is wrong, never the text
    // itself (it may hold a password). A NUL byte, or anything but white space after the value, is an
    // error too.
    static ValueTape FromJson(std::string_view json, std::size_t maxDepth);
    // The reader's next value, the reader moved past it and nesting counted against its limit. Bytes and
    // extensions, and map keys that are not strings, are DecodeErrors: JSON cannot hold them.
    static ValueTape FromMessagePack(MessagePackReader& reader);

    Kind KindOf(std::uint32_t node) const { return static_cast<Kind>(_nodes[node].info & KindMask); }
    // Array elements or object entries (repeated keys included), or the scalars of a Scalars node.
    std::uint32_t Count(std::uint32_t node) const { return _nodes[node].info >> KindBits; }
    // The node after this one and everything it holds.
    std::uint32_t Next(std::uint32_t node) const { return _nodes[node].next; }
    // How many array elements the node is.
    std::uint32_t Elements(std::uint32_t node) const {
        return KindOf(node) == Kind::Scalars ? Count(node) : 1;
    }

    // Where the node's encoding starts in the bytes read (for messages).
    std::size_t Offset(std::uint32_t node) const { return _nodes[node].offset; }
    // The encoded key of a Member or Key node.
    ByteSpan KeyOf(std::uint32_t node) const;
    // The encoded scalars of a Scalars node, or the value of a Member node, and where they start.
    ByteSpan ScalarsOf(std::uint32_t node) const;
    std::size_t ScalarsOffset(std::uint32_t node) const;
    std::size_t EncodedSize() const { return _nodes.back().offset - _nodes.front().offset; }
    std::size_t ContainerCount() const { return _containers; }

    // Appends the entries of an object to `entries`, each key once, in the order keys first appear and
    // with the value of the key's last appearance (the later duplicate wins, the first place stays).
    // Returns how many it appended.
    std::size_t AppendEntries(std::uint32_t object, std::vector<Entry>& entries);

private:
    friend class JsonTapeBuilder;

    struct Node {
        std::uint32_t offset;  // where the node's encoding starts
        std::uint32_t next;
        std::uint32_t info;  // count << KindBits | kind
    };
    static constexpr int KindBits = 3;
    static constexpr std::uint32_t KindMask = (1u << KindBits) - 1;

    ByteSpan Data() const { return _ownsBytes ? ByteSpan(_bytes) : _source; }
    std::size_t KeyEnd(std::uint32_t node) const;
    std::string_view Name(std::uint32_t node) const;
    std::uint32_t Add(std::size_t offset, Kind kind, std::uint32_t count = 0);
    void SetKind(std::uint32_t node, Kind kind);
    void AddToCount(std::uint32_t node);
    void Close(std::uint32_t node);
    void Record(MessagePackReader& reader);
    void RecordScalar(MessagePackReader& reader, std::uint32_t& run);
    void Finish(std::size_t end);
    std::size_t ResolveRepeats(std::vector<Entry>& entries, std::size_t base);

    std::vector<Node> _nodes;
    Bytes _bytes;
    ByteSpan _source;
    bool _ownsBytes = false;
    std::size_t _containers = 0;
    // The keys of the last object found free of repeats, up to MaxShape of them.
    static constexpr std::size_t MaxShape = 64;
    std::vector<std::string_view> _shape;
    // Open-addressing table of entry positions for one object's repeated-key check, emptied after each
    // object so that an object pays only for its own entries.
    std::vector<std::uint32_t> _slots;
    std::vector<std::uint32_t> _usedSlots;
};

}  // namespace engine::codec
