/*
 * Checks MessagePackReader mostly against hand-written bytes, so that a fault shared by reader and
 * writer cannot hide; the nested value for the skip test is built with MessagePackWriter. Typed
 * reads, peeking and skipping are covered first on input they accept, then on input that must end
 * in DecodeError: wrong kinds, values out of range, truncated data, lengths beyond the data and
 * nesting beyond the limit. Successful reads are followed by End() or by a further read, which
 * shows that the value's bytes were consumed and no others.
 */
#include "engine/codec/MessagePackReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/codec/MessagePackWriter.h"
#include "engine/testing/ByteLiterals.h"

namespace engine::codec {
namespace {

using engine::testing::Hex;

// Most inputs here are a bare format byte with its payload absent, such as 0xd3 without its eight
// bytes, so the type must be decided from the first byte alone.
TEST(MessagePackReaderTest, PeekTypeNamesEveryFormatWithoutConsuming) {
    const std::pair<Bytes, MessagePackType> cases[] = {
        {Hex({0xc0}), MessagePackType::Nil},       {Hex({0xc3}), MessagePackType::Boolean},
        {Hex({0x05}), MessagePackType::Integer},   {Hex({0xe0}), MessagePackType::Integer},
        {Hex({0xd3}), MessagePackType::Integer},   {Hex({0xca}), MessagePackType::Float},
        {Hex({0xa1}), MessagePackType::String},    {Hex({0xd9}), MessagePackType::String},
        {Hex({0xc4}), MessagePackType::Binary},    {Hex({0x91}), MessagePackType::Array},
        {Hex({0xdd}), MessagePackType::Array},     {Hex({0x81}), MessagePackType::Map},
        {Hex({0xdf}), MessagePackType::Map},       {Hex({0xd4}), MessagePackType::Extension},
        {Hex({0xc9}), MessagePackType::Extension},
    };
    for (const auto& [bytes, type] : cases) {
        MessagePackReader reader(bytes);
        // Streamed as int so that a failing format byte prints as a number, not as a character.
        EXPECT_EQ(reader.PeekType(), type) << int(bytes[0]);
        EXPECT_EQ(reader.Position(), 0u);
    }
    // 0xc1 is the one format byte MessagePack leaves unassigned; it must be refused, as must
    // peeking at empty input.
    const Bytes neverUsed = Hex({0xc1});
    EXPECT_THROW(MessagePackReader(neverUsed).PeekType(), DecodeError);
    EXPECT_THROW(MessagePackReader(ByteSpan{}).PeekType(), DecodeError);
}

// The value decides whether a read fits, not the width it was encoded with: 0xcf spends eight
// bytes on 1 and still reads as int32. The 0xd3 case sign-extends to exactly -2147483648, the
// lowest value accepted.
TEST(MessagePackReaderTest, IntegersInAnyFormReadWhenTheyFit) {
    const std::pair<Bytes, std::int32_t> cases[] = {
        {Hex({0xd0, 0x05}), 5},
        {Hex({0xcd, 0x00, 0x7f}), 127},
        {Hex({0xcf, 0, 0, 0, 0, 0, 0, 0, 0x01}), 1},
        {Hex({0xd3, 0xff, 0xff, 0xff, 0xff, 0x80, 0, 0, 0}), std::numeric_limits<std::int32_t>::min()},
        {Hex({0xce, 0x7f, 0xff, 0xff, 0xff}), std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& [bytes, value] : cases) {
        MessagePackReader reader(bytes);
        EXPECT_EQ(reader.ReadInt32(), value);
        EXPECT_TRUE(reader.End());
    }
}

// One read that must throw; the name is printed when it does not.
struct FailureCase {
    const char* name;
    Bytes bytes;
    std::function<void(MessagePackReader&)> read;
};

TEST(MessagePackReaderTest, TypedReadsFailOnWrongKindRangeOrTruncation) {
    // The range cases sit just past a bound where they can: 0x80000000 is one above the int32
    // maximum. 300 is 0x012c, whose low byte 0x2c would pass as 44 if the value were cut down
    // instead of checked. That case names the reader type in its lambda because calling a member
    // template with explicit arguments on an auto parameter would need the template keyword.
    const FailureCase cases[] = {
        {"float as int", Hex({0xcb, 0x40, 0x14, 0, 0, 0, 0, 0, 0}), [](auto& r) { r.ReadInt32(); }},
        {"string as int", Hex({0xa1, '5'}), [](auto& r) { r.ReadInt32(); }},
        {"nil as int", Hex({0xc0}), [](auto& r) { r.ReadInt32(); }},
        {"bool as int", Hex({0xc3}), [](auto& r) { r.ReadInt32(); }},
        {"2147483648 as int32", Hex({0xce, 0x80, 0, 0, 0}), [](auto& r) { r.ReadInt32(); }},
        {"-2147483649 as int32", Hex({0xd3, 0xff, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff}),
         [](auto& r) { r.ReadInt32(); }},
        {"uint64 max as int64", Hex({0xcf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}),
         [](auto& r) { r.ReadInt64(); }},
        {"-1 as unsigned", Hex({0xff}), [](auto& r) { r.ReadUInt64(); }},
        {"300 as uint8", Hex({0xcd, 0x01, 0x2c}),
         [](MessagePackReader& r) { r.ReadInteger<std::uint8_t>(); }},
        {"int as bool", Hex({0x01}), [](auto& r) { r.ReadBool(); }},
        {"int as string", Hex({0x01}), [](auto& r) { r.ReadString(); }},
        {"string as float", Hex({0xa0}), [](auto& r) { r.ReadDouble(); }},
        {"map as array", Hex({0x80}), [](auto& r) { r.ReadArrayHeader(); }},
        {"array as map", Hex({0x90}), [](auto& r) { r.ReadMapHeader(); }},
        {"nil as nil-only read of int", Hex({0x01}), [](auto& r) { r.ReadNil(); }},
        {"uint16 cut short", Hex({0xcd, 0x01}), [](auto& r) { r.ReadInt32(); }},
        {"string cut short", Hex({0xa3, 'a', 'b'}), [](auto& r) { r.ReadString(); }},
        {"float64 cut short", Hex({0xcb, 0x40}), [](auto& r) { r.ReadDouble(); }},
        {"empty input", Bytes{}, [](auto& r) { r.ReadBool(); }},
    };
    for (const FailureCase& c : cases) {
        MessagePackReader reader(c.bytes);
        EXPECT_THROW(c.read(reader), DecodeError) << c.name;
    }
    // The value out of range is the data's (a code, an id) and stays out of the message.
    const Bytes tooLarge = Hex({0x01, 0xce, 0xbb, 0x40, 0xe6, 0x4d});  // 1, then 3141592653
    // Reading the leading 1 first moves the failing value to byte 1, so the message proves that
    // the reported position is where the value starts, not 0 and not the end of the data.
    MessagePackReader reader(tooLarge);
    reader.ReadInt32();
    try {
        reader.ReadInt32();
        FAIL() << "3141592653 read as a 32-bit signed value";
    } catch (const DecodeError& e) {
        EXPECT_STREQ(e.what(), "MessagePack at byte 1: integer out of range for a 32-bit signed value");
    }
}

TEST(MessagePackReaderTest, TryReadNilConsumesOnlyNil) {
    const Bytes bytes = Hex({0xc0, 0x07});
    MessagePackReader reader(bytes);
    EXPECT_TRUE(reader.TryReadNil());
    // The refused call must leave 0x07 unread, or the integer read below would find nothing.
    EXPECT_FALSE(reader.TryReadNil());
    EXPECT_EQ(reader.ReadInt32(), 7);
}

TEST(MessagePackReaderTest, HostileLengthsFailBeforeAnyAllocation) {
    // Each claims about four billion elements or bytes but carries a handful.
    const std::pair<const char*, Bytes> cases[] = {
        {"array32", Hex({0xdd, 0xff, 0xff, 0xff, 0xff, 0x01, 0x02})},
        {"map32", Hex({0xdf, 0xff, 0xff, 0xff, 0xff, 0x01, 0x02})},
        {"array16 past the end", Hex({0xdc, 0x00, 0x03, 0x01, 0x02})},
        {"map with an odd byte short", Hex({0x82, 0x01, 0x02, 0x03})},
        {"str32", Hex({0xdb, 0xff, 0xff, 0xff, 0xff, 'a'})},
        {"bin32", Hex({0xc6, 0xff, 0xff, 0xff, 0xff, 0x00})},
        {"ext32", Hex({0xc9, 0xff, 0xff, 0xff, 0xff, 0x01, 0x00})},
    };
    // Two cases claim little and still too much: 0xdc announces 3 elements with 2 bytes left, and
    // 0x82 announces 2 pairs, thus 4 values, with 3 bytes left.
    for (const auto& [name, bytes] : cases) {
        MessagePackReader reader(bytes);
        EXPECT_THROW(reader.Skip(), DecodeError) << name;
    }
    // The header read alone must throw, before an element is asked for, since a caller may size a
    // container from the count. Unlike an integer's value, the claimed count does appear in the
    // message.
    const Bytes array = Hex({0xdd, 0xff, 0xff, 0xff, 0xff});
    MessagePackReader reader(array);
    try {
        reader.ReadArrayHeader();
        FAIL() << "a header beyond the data was accepted";
    } catch (const DecodeError& e) {
        EXPECT_NE(std::string(e.what()).find("4294967295"), std::string::npos) << e.what();
    }
}

TEST(MessagePackReaderTest, SkipPassesOverAWholeValue) {
    MessagePackWriter inner;
    // The three pairs are "list" to [[], {-70000: 2.5}], "bytes" to three binary bytes, and nil to
    // an extension. Headers are never closed, so the values written below must match these counts
    // exactly.
    inner.WriteMapHeader(3);
    inner.WriteString("list");
    inner.WriteArrayHeader(2);
    inner.WriteArrayHeader(0);
    inner.WriteMapHeader(1);
    inner.WriteInt(-70000);
    inner.WriteDouble(2.5);
    inner.WriteString("bytes");
    inner.WriteBinary(Hex({1, 2, 3}));
    inner.WriteNil();
    inner.WriteRaw(Hex({0xd6, 0x01, 0xaa, 0xbb, 0xcc, 0xdd}));  // fixext4 as a value
    const std::pair<const char*, Bytes> values[] = {
        {"nested map", inner.Data()},
        {"fixext16",
         [] {
             // Format byte, type byte and 16 bytes of payload make 18.
             Bytes b = Hex({0xd8, 0x05});
             b.resize(18, 0xee);
             return b;
         }()},
        {"ext8", Hex({0xc7, 0x02, 0x01, 0xaa, 0xbb})},
        {"empty array", Hex({0x90})},
        {"float32", Hex({0xca, 0, 0, 0, 0})},
        {"str8", Hex({0xd9, 0x01, 'z'})},
    };
    for (const auto& [name, value] : values) {
        Bytes bytes = value;
        bytes.push_back(0x2a);  // a sentinel after the value
        MessagePackReader reader(bytes);
        reader.Skip();
        // 0x2a reads as 42 only if Skip stopped right after the value; one byte too few or too
        // many would give another result or throw.
        EXPECT_EQ(reader.ReadInt32(), 42) << name;
        EXPECT_TRUE(reader.End()) << name;
    }
}

// The result has depth + 1 bytes: a depth of 3 gives 91 91 91 c0.
Bytes NestedArrays(std::size_t depth) {
    Bytes bytes(depth, 0x91);  // depth one-element arrays, innermost holding nil
    bytes.push_back(0xc0);
    return bytes;
}

// The limit is inclusive and counts containers only: four arrays around a nil pass with a limit of
// 4, five do not.
TEST(MessagePackReaderTest, NestingIsLimitedWithoutRecursion) {
    const Bytes atLimit = NestedArrays(4);
    MessagePackReader ok(atLimit, 4);
    ok.Skip();
    EXPECT_TRUE(ok.End());

    const Bytes overLimit = NestedArrays(5);
    MessagePackReader tooDeep(overLimit, 4);
    EXPECT_THROW(tooDeep.Skip(), DecodeError);

    // Far deeper than any stack would survive by recursion.
    const Bytes hostile = NestedArrays(1'000'000);
    // No limit is passed, so the reader's default has to stop this well-formed input.
    MessagePackReader reader(hostile);
    EXPECT_THROW(reader.Skip(), DecodeError);
}

TEST(MessagePackReaderTest, NestingScopesCountAgainstTheSameLimit) {
    const Bytes bytes = NestedArrays(3);
    MessagePackReader reader(bytes, 3);
    // A scope takes up one level for as long as it lives, and is opened before the header of the
    // array it stands for.
    MessagePackReader::NestingScope first(reader);
    reader.ReadArrayHeader();
    MessagePackReader::NestingScope second(reader);
    reader.ReadArrayHeader();
    EXPECT_EQ(reader.Depth(), 2u);
    // One level is left: the remaining array may be skipped, but not opened and then skipped into.
    MessagePackReader copy = reader;
    copy.Skip();
    EXPECT_TRUE(copy.End());
    {
        MessagePackReader::NestingScope third(reader);
        // The scope that throws must not keep a level: its destructor never runs, so the depth has
        // to be 3 still.
        EXPECT_THROW(MessagePackReader::NestingScope fourth{reader}, DecodeError);
        EXPECT_EQ(reader.Depth(), 3u);
    }
    // Leaving the block destroyed the third scope, which gave its level back.
    EXPECT_EQ(reader.Depth(), 2u);
}

}  // namespace
}  // namespace engine::codec
