/*
 * Checks MessagePackWriter's output byte for byte against hand-written encodings, with lengths and
 * values chosen on both sides of the points where the format changes. Integers, strings and the
 * mixed scalar sequence are also read back with MessagePackReader, which must return the same
 * values and reach the end. Data() trims the buffer to what was written, so the comparisons do not
 * see the room held ahead.
 */
#include "engine/codec/MessagePackWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/codec/MessagePackReader.h"
#include "engine/testing/ByteLiterals.h"

namespace engine::codec {
namespace {

using engine::testing::Hex;

// A value and the complete bytes expected for it.
struct IntegerCase {
    std::int64_t value;
    Bytes encoded;
};

// Negative values are stored in two's complement at the chosen width: -33 no longer fits the
// one-byte form and becomes d0 df, and -129 no longer fits eight bits and becomes d1 ff 7f.
// Non-negative values use the unsigned forms, so 200 takes cc c8 and not a signed 16-bit form.
TEST(MessagePackWriterTest, IntegersTakeTheirShortestFormAndReadBack) {
    const IntegerCase cases[] = {
        {0, Hex({0x00})},
        {127, Hex({0x7f})},
        {128, Hex({0xcc, 0x80})},
        {200, Hex({0xcc, 0xc8})},
        {255, Hex({0xcc, 0xff})},
        {256, Hex({0xcd, 0x01, 0x00})},
        {65535, Hex({0xcd, 0xff, 0xff})},
        {65536, Hex({0xce, 0x00, 0x01, 0x00, 0x00})},
        {70000, Hex({0xce, 0x00, 0x01, 0x11, 0x70})},
        {4294967295, Hex({0xce, 0xff, 0xff, 0xff, 0xff})},
        {4294967296, Hex({0xcf, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00})},
        {-1, Hex({0xff})},
        {-32, Hex({0xe0})},
        {-33, Hex({0xd0, 0xdf})},
        {-100, Hex({0xd0, 0x9c})},
        {-128, Hex({0xd0, 0x80})},
        {-129, Hex({0xd1, 0xff, 0x7f})},
        {-32768, Hex({0xd1, 0x80, 0x00})},
        {-32769, Hex({0xd2, 0xff, 0xff, 0x7f, 0xff})},
        {std::numeric_limits<std::int32_t>::min(), Hex({0xd2, 0x80, 0x00, 0x00, 0x00})},
        {std::int64_t{std::numeric_limits<std::int32_t>::min()} - 1,
         Hex({0xd3, 0xff, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff})},
        {std::numeric_limits<std::int64_t>::min(), Hex({0xd3, 0x80, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const IntegerCase& c : cases) {
        MessagePackWriter writer;
        writer.WriteInt(c.value);
        EXPECT_EQ(writer.Data(), c.encoded) << c.value;
        MessagePackReader reader(writer.Data());
        EXPECT_EQ(reader.ReadInt64(), c.value);
        EXPECT_TRUE(reader.End());
    }
    // This value exceeds int64, so it cannot go through WriteInt and the table above.
    MessagePackWriter writer;
    writer.WriteUInt(std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(writer.Data(), Hex({0xcf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}));
}

// The length is a byte count for strings and an element or pair count for containers; only the
// header bytes are listed.
struct LengthCase {
    std::size_t length;
    Bytes header;
};

TEST(MessagePackWriterTest, StringHeadersFollowTheLength) {
    const LengthCase cases[] = {
        {0, Hex({0xa0})},
        {31, Hex({0xbf})},
        {32, Hex({0xd9, 0x20})},
        {255, Hex({0xd9, 0xff})},
        {256, Hex({0xda, 0x01, 0x00})},
        {65536, Hex({0xdb, 0x00, 0x01, 0x00, 0x00})},
    };
    for (const LengthCase& c : cases) {
        const std::string text(c.length, 'x');
        MessagePackWriter writer;
        writer.WriteString(text);
        // Asserted, not just expected: the comparison below reads as many bytes as the header has
        // and would run past the end of shorter output.
        ASSERT_EQ(writer.Size(), c.header.size() + c.length) << c.length;
        EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), writer.Data().begin())) << c.length;
        MessagePackReader reader(writer.Data());
        EXPECT_EQ(reader.ReadString(), text);
        EXPECT_TRUE(reader.End());
    }
}

// Only headers are written, with no elements after them, so the bytes are compared without reading
// back; the reader refuses a count larger than the data that follows.
TEST(MessagePackWriterTest, ContainerHeadersFollowTheCount) {
    const LengthCase arrays[] = {{0, Hex({0x90})},
                                 {15, Hex({0x9f})},
                                 {16, Hex({0xdc, 0x00, 0x10})},
                                 {65535, Hex({0xdc, 0xff, 0xff})},
                                 {65536, Hex({0xdd, 0x00, 0x01, 0x00, 0x00})}};
    for (const LengthCase& c : arrays) {
        MessagePackWriter writer;
        writer.WriteArrayHeader(c.length);
        EXPECT_EQ(writer.Data(), c.header) << c.length;
    }
    const LengthCase maps[] = {{0, Hex({0x80})},
                               {15, Hex({0x8f})},
                               {16, Hex({0xde, 0x00, 0x10})},
                               {65536, Hex({0xdf, 0x00, 0x01, 0x00, 0x00})}};
    for (const LengthCase& c : maps) {
        MessagePackWriter writer;
        writer.WriteMapHeader(c.length);
        EXPECT_EQ(writer.Data(), c.header) << c.length;
    }
}

// The values share one writer, so a wrong advance after one of them would shift or overwrite those
// behind it.
TEST(MessagePackWriterTest, ScalarsAndBinaryHaveTheirExactBytes) {
    MessagePackWriter writer;
    writer.WriteNil();
    writer.WriteBool(false);
    writer.WriteBool(true);
    writer.WriteFloat(1.5f);
    writer.WriteDouble(1.5);
    const Bytes payload = Hex({0x01, 0x02, 0x03});
    writer.WriteBinary(payload);
    // EncodeString already includes the header a2, and WriteRaw adds none of its own; WriteBinary
    // would wrap the bytes in a second one.
    writer.WriteRaw(MessagePackWriter::EncodeString("id"));
    EXPECT_EQ(writer.Data(), Hex({0xc0, 0xc2, 0xc3, 0xca, 0x3f, 0xc0, 0x00, 0x00, 0xcb, 0x3f, 0xf8, 0,  0,
                                  0,    0,    0,    0,    0xc4, 0x03, 0x01, 0x02, 0x03, 0xa2, 'i',  'd'}));

    // Reads must follow the order of the writes, as the encoding carries no names or positions.
    // 1.5 is exact in both float widths, so plain equality holds.
    MessagePackReader reader(writer.Data());
    reader.ReadNil();
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadFloat(), 1.5f);
    EXPECT_EQ(reader.ReadDouble(), 1.5);
    EXPECT_EQ(reader.ReadBinary(), payload);
    EXPECT_EQ(reader.ReadStringView(), "id");
    EXPECT_TRUE(reader.End());
}

}  // namespace
}  // namespace engine::codec
