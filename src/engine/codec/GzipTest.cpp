/*
 * Checks that Gzip round-trips varied inputs, refuses damaged or incomplete streams and applies
 * the size limit to the exact byte.
 */
#include "engine/codec/Gzip.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/codec/CodecError.h"
#include "engine/codec/Crypto.h"

namespace engine::codec {
namespace {

Bytes Text(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(GzipTest, CompressedDataIsGzipAndRoundTrips) {
    Bytes big;
    // The pattern repeats every 251 bytes, and 200,000 bytes exceed the 64 KiB step of Decompress,
    // so its output loop runs several times.
    for (int i = 0; i < 200'000; ++i) big.push_back(static_cast<std::uint8_t>((i * 7) % 251));
    const Bytes inputs[] = {Bytes{}, Text("a"), Text(std::string(100'000, 'x')), big,
                            Crypto::RandomBytes(70'000)};
    for (const Bytes& input : inputs) {
        const Bytes packed = Gzip::Compress(input);
        // A gzip header takes at least 10 bytes and the trailer 8, so even empty input gives 18 or
        // more.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1f);
        EXPECT_EQ(packed[1], 0x8b);
        EXPECT_EQ(Gzip::Decompress(packed), input) << input.size();
    }
    EXPECT_LT(Gzip::Compress(Text(std::string(100'000, 'x'))).size(), 1000u);
}

TEST(GzipTest, DataThatIsNotACompleteGzipStreamFails) {
    const Bytes packed = Gzip::Compress(Text(std::string(5000, 'q') + "end"));
    Bytes damagedBody = packed;
    // Index 12 lies past the 10-byte header, in the compressed data.
    damagedBody[12] ^= 0xff;
    Bytes damagedCrc = packed;
    // The trailer is a 4-byte CRC followed by a 4-byte length, so the sixth byte from the end
    // belongs to the CRC.
    damagedCrc[damagedCrc.size() - 6] ^= 0x01;
    Bytes trailing = packed;
    trailing.push_back(0x00);
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", Bytes{}},
        {"plain text", Text("hello, world")},
        {"zlib stream", {0x78, 0x9c, 0x4b, 0x04, 0x00, 0x00, 0x62, 0x00, 0x62}},
        {"magic only", {0x1f, 0x8b}},
        {"cut in half",
         Bytes(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 2))},
        {"trailer missing", Bytes(packed.begin(), packed.end() - 8)},
        {"damaged body", damagedBody},
        {"damaged crc", damagedCrc},
        {"bytes after the stream", trailing},
    };
    for (const auto& [name, bytes] : cases) EXPECT_THROW(Gzip::Decompress(bytes), CompressionError) << name;
}

TEST(GzipTest, InflatingPastTheLimitFails) {
    const Bytes packed = Gzip::Compress(Bytes(1'000'000, 0));  // about a kilobyte
    // After 15 full steps of 65,536 bytes, 16,959 remain to the limit; the step asks for 16,960,
    // and that extra byte shows the overrun. The exact size then passes, and the largest size_t
    // shows that computing the room does not overflow.
    EXPECT_THROW(Gzip::Decompress(packed, 999'999), CompressionError);
    EXPECT_EQ(Gzip::Decompress(packed, 1'000'000).size(), 1'000'000u);
    EXPECT_EQ(Gzip::Decompress(packed, std::numeric_limits<std::size_t>::max()).size(), 1'000'000u);
}

}  // namespace
}  // namespace engine::codec
