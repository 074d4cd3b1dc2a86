#pragma once

#include <string>
#include <string_view>

#include "engine/codec/Bytes.h"
#include "engine/codec/MessagePackReader.h"

namespace engine::codec {

// Converts between JSON text and MessagePack, keeping object member order, in time linear in the size
// of the value. A JSON number whose text has no '.', 'e' or 'E' becomes an integer (shortest form), any
// other a float64; a float read from MessagePack stays a JSON float. When an object names a key twice
// the later value wins and the key keeps its first position. Failures throw DecodeError: text that is
// not one JSON value (a NUL byte, or anything but white space after the value, included), nesting beyond
// the limit, and MessagePack that JSON cannot hold (bin, extensions, non-string keys, invalid UTF-8).
// Its message says where (the byte) and what kind of fault, never the data: a reply may hold a password.
// The document form of JSON is in JsonDocument.h.
//
// Text is read in one pass (JsonStream.h); one it leaves goes to simdjson on the thread's parser, whose
// buffers (15 bytes a byte) are given back after a text over 256 KB unless a Batch lives.
class JsonConverter {
public:
    // While one lives on a thread, the thread's parser keeps its buffers between conversions, so that a
    // run of large texts (the tables of a master download) pays for them once; the last Batch to end
    // gives them back.
    class Batch {
    public:
        Batch();
        // Sizes the thread's parser for texts up to `largestText` bytes at the outset, so that a run of
        // growing texts does not allocate (and first touch) larger buffers again at each.
        Batch(std::size_t largestText, std::size_t maxDepth = MessagePackReader::DefaultMaxDepth);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    static Bytes ToMessagePack(std::string_view json,
                               std::size_t maxDepth = MessagePackReader::DefaultMaxDepth);

    // Compact JSON text (no white space) of one MessagePack value, which must fill the bytes.
    static std::string ToJson(ByteSpan messagePack,
                              std::size_t maxDepth = MessagePackReader::DefaultMaxDepth);
};

}  // namespace engine::codec
