/*
 * Checks the conversions by comparing dumped text and number kinds, with JsonConverter as the
 * yardstick for MessagePack input and output, and tries the nesting limit just at and just past
 * its value.
 */
#include "engine/codec/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/codec/CodecError.h"
#include "engine/codec/JsonConverter.h"
#include "engine/testing/ByteLiterals.h"

namespace engine::codec {
namespace {

using engine::testing::Hex;
using nlohmann::ordered_json;

TEST(JsonDocumentTest, ParseKeepsOrderKindsAndTheLaterOfTwoKeys) {
    const ordered_json document =
        JsonDocument::Parse(R"({"z":1,"a":{"q":1,"p":2,"q":[3]},"m":-1,"z":2.5,"s":"\u00e9"})");
    // The second z puts 2.5 where 1 stood, ahead of a, and the inner q does the same with [3].
    EXPECT_EQ(document.dump(), R"({"z":2.5,"a":{"q":[3],"p":2},"m":-1,"s":"é"})");
    EXPECT_TRUE(document["a"]["p"].is_number_unsigned());
    EXPECT_TRUE(document["m"].is_number_integer() && !document["m"].is_number_unsigned());
    EXPECT_TRUE(document["z"].is_number_float());
}

TEST(JsonDocumentTest, ReadTakesOneValueAndMatchesTheTextConversion) {
    const Bytes packed = JsonConverter::ToMessagePack(R"({"id":1,"tags":["a",null,true],"id":{"x":-7}})");
    Bytes twoValues = packed;
    // 0x05 is the MessagePack integer 5, a second value that Read has to leave in the reader.
    twoValues.push_back(0x05);
    MessagePackReader reader(twoValues);
    EXPECT_EQ(JsonDocument::Read(reader).dump(), JsonConverter::ToJson(packed));
    EXPECT_EQ(reader.ReadInt32(), 5);
    EXPECT_TRUE(reader.End());

    MessagePackWriter written;
    JsonDocument::Write(written, JsonDocument::Parse(R"({"b":[1,{"c":null}],"a":0.5})"));
    EXPECT_EQ(JsonConverter::ToJson(written.Data()), R"({"b":[1,{"c":null}],"a":0.5})");
}

TEST(JsonDocumentTest, NestingIsLimitedOnEveryPath) {
    EXPECT_THROW(JsonDocument::Parse(std::string(100'000, '[') + std::string(100'000, ']')), DecodeError);
    EXPECT_EQ(JsonDocument::Parse("[[[]]]", 3).dump(), "[[[]]]");
    EXPECT_THROW(JsonDocument::Parse("[[[[]]]]", 3), DecodeError);

    // One-element array, one-element array, empty array: three levels, so a limit of 3 holds and 2
    // does not.
    const Bytes nested = Hex({0x91, 0x91, 0x90});
    MessagePackReader deepEnough(nested, 3);
    EXPECT_EQ(JsonDocument::Read(deepEnough).dump(), "[[[]]]");
    MessagePackReader tooDeep(nested, 2);
    EXPECT_THROW(JsonDocument::Read(tooDeep), DecodeError);

    MessagePackWriter writer;
    // The library's own parse builds the four levels, so the limit under test is the one in Write.
    EXPECT_THROW(JsonDocument::Write(writer, ordered_json::parse("[[[[]]]]"), 3), DecodeError);
}

}  // namespace
}  // namespace engine::codec
