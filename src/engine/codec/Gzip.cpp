/*
 * Packs bytes into a single gzip stream and unpacks one under a size limit, using zlib. Compress
 * needs only one deflate call because its buffer is sized for the worst case. Decompress cannot
 * know its output size, so it loops, feeding input and growing the output until the stream ends,
 * the limit is passed or zlib reports an error. Both call zlib's end function before throwing on a
 * bad result, since a z_stream frees nothing by itself.
 */
#include "engine/codec/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/codec/CodecError.h"

namespace engine::codec {

namespace {

// windowBits 15 plus 16 selects the gzip wrapper in both directions (and only it when inflating).
constexpr int GzipWindowBits = 15 + 16;
constexpr std::size_t Chunk = 64 * 1024;

std::string ZlibMessage(const z_stream& stream, int code) {
    return stream.msg ? std::string(stream.msg) : "zlib error " + std::to_string(code);
}

}  // namespace

Bytes Gzip::Compress(ByteSpan data) {
    // Staying within half of UINT_MAX keeps the deflateBound size, slightly more than the input,
    // within avail_out's uInt as well.
    if (data.size() > UINT_MAX / 2) throw CompressionError("data too large to compress in one stream");
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw CompressionError("deflateInit2 failed");
    // deflateBound counts the gzip header and trailer, so one call finishes the stream.
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int code = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (code != Z_STREAM_END) throw CompressionError("deflate did not finish the stream");
    return out;
}

Bytes Gzip::Decompress(ByteSpan data, std::size_t maxSize) {
    if (data.size() < 2 || data[0] != 0x1f || data[1] != 0x8b)
        throw CompressionError("not gzip data (no 1F 8B magic)");
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) throw CompressionError("inflateInit2 failed");
    Bytes out;
    std::size_t consumed = 0;
    int code = Z_OK;
    for (;;) {
        // avail_in is a uInt, so longer input goes in pieces of at most UINT_MAX bytes, each given
        // once the last is used up.
        if (stream.avail_in == 0 && consumed < data.size()) {
            const std::size_t chunkIn = std::min<std::size_t>(data.size() - consumed, UINT_MAX);
            stream.next_in = const_cast<Bytef*>(data.data() + consumed);
            stream.avail_in = static_cast<uInt>(chunkIn);
            consumed += chunkIn;
        }
        const std::size_t produced = out.size();
        if (produced > maxSize) break;
        // Room for one byte past the limit tells "exactly at the limit" from "over it".
        const std::size_t room = maxSize - produced >= Chunk ? Chunk : maxSize - produced + 1;
        // With a limit of 100 and nothing produced, room is 101: a stream of 100 bytes leaves one
        // free, while one of 101 fills it and is refused after the loop. The + 1 cannot overflow,
        // as it is added only to a remainder below Chunk.
        out.resize(produced + room);
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(room);
        code = inflate(&stream, Z_NO_FLUSH);
        out.resize(produced + (room - stream.avail_out));
        if (code == Z_STREAM_END) break;
        // Z_BUF_ERROR means that no progress was possible. Room is at least 1, so with all input
        // used up the stream must be incomplete.
        if (code == Z_BUF_ERROR && stream.avail_in == 0 && consumed == data.size()) {
            inflateEnd(&stream);
            throw CompressionError("gzip data is cut short");
        }
        if (code != Z_OK && code != Z_BUF_ERROR) {
            const std::string message = ZlibMessage(stream, code);
            inflateEnd(&stream);
            throw CompressionError("gzip data is damaged: " + message);
        }
    }
    // Input left after the stream's end, a second gzip member included, counts as trailing.
    const bool trailing = stream.avail_in != 0 || consumed != data.size();
    inflateEnd(&stream);
    if (out.size() > maxSize)
        throw CompressionError("gzip data inflates past the limit of " + std::to_string(maxSize) + " bytes");
    if (code != Z_STREAM_END) throw CompressionError("gzip data is cut short");
    if (trailing) throw CompressionError("bytes follow the end of the gzip stream");
    return out;
}

}  // namespace engine::codec
