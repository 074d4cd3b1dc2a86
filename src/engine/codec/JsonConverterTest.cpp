#include "engine/codec/JsonConverter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/codec/CodecError.h"
#include "engine/testing/ByteLiterals.h"

namespace engine::codec {
namespace {

using engine::testing::Hex;

TEST(JsonConverterTest, NumbersKeepIntegerOrFloatFromTheirText) {
    const std::pair<const char*, Bytes> cases[] = {
        {"5", Hex({0x05})},
        {"200", Hex({0xcc, 0xc8})},
        {"-100", Hex({0xd0, 0x9c})},
        {"70000", Hex({0xce, 0x00, 0x01, 0x11, 0x70})},
        {"18446744073709551615", Hex({0xcf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff})},
        {"5.0", Hex({0xcb, 0x40, 0x14, 0, 0, 0, 0, 0, 0})},
        {"5e0", Hex({0xcb, 0x40, 0x14, 0, 0, 0, 0, 0, 0})},
        {"1E1", Hex({0xcb, 0x40, 0x24, 0, 0, 0, 0, 0, 0})},
        {"true", Hex({0xc3})},
        {"null", Hex({0xc0})},
        {"\"\\u00e9\"", Hex({0xa2, 0xc3, 0xa9})},
    };
    for (const auto& [json, bytes] : cases) EXPECT_EQ(JsonConverter::ToMessagePack(json), bytes) << json;
}

TEST(JsonConverterTest, ObjectsKeepTextOrderAndTheLaterOfTwoKeys) {
    EXPECT_EQ(JsonConverter::ToMessagePack(R"({"b":1,"a":[2,{}]})"),
              Hex({0x82, 0xa1, 'b', 0x01, 0xa1, 'a', 0x92, 0x02, 0x80}));
    // The repeated key keeps its first place and its last value.
    EXPECT_EQ(JsonConverter::ToMessagePack(R"({"id":1,"x":2,"id":3})"),
              Hex({0x82, 0xa2, 'i', 'd', 0x03, 0xa1, 'x', 0x02}));
    // The same holds for a MessagePack map with a repeated key read as JSON.
    const Bytes repeated = Hex({0x83, 0xa1, 'a', 0x01, 0xa1, 'b', 0x02, 0xa1, 'a', 0x03});
    EXPECT_EQ(JsonConverter::ToJson(repeated), R"({"a":3,"b":2})");
}

TEST(JsonConverterTest, StreamingConversionMatchesConversionOfTheParsedDocument) {
    // Repeated keys with values of other sizes and kinds, at several levels and positions.
    const char* cases[] = {
        R"({"a":1,"a":[1,2,3],"b":2})",
        R"({"a":[1,2,3],"b":2,"a":1})",
        R"({"a":{"x":1,"x":{"y":[1,{"z":2,"z":3}]}},"b":"text","a":{"q":null,"q":false}})",
        R"({"k":1,"k":2,"k":"three","k":[4]})",
        R"({"a":1,"b":2,"a":[1,2,3],"b":[5,6]})",
        R"({"a":1,"b":2,"c":3,"a":"long","a":0,"c":{"d":4}})",
        R"([{"id":1,"id":2},{"id":3},[],{},{"a":{},"a":{"b":[]}}])",
        R"({"first":"a long string value that is longer than the others","second":0,"first":1})",
        R"({"n":-1,"m":18446744073709551615,"f":1.25,"n":70000,"s":"あ"})",
    };
    for (const char* json : cases) {
        MessagePackWriter fromDocument;
        JsonConverter::Write(fromDocument, JsonConverter::Parse(json));
        EXPECT_EQ(JsonConverter::ToMessagePack(json), fromDocument.Data()) << json;
    }
    // More than 15 entries (a map16 header), and a repeat whose value needs an array16 header.
    std::string wide = "{";
    for (int i = 0; i < 20; ++i) wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    wide += "\"k3\":[0";
    for (int i = 1; i < 300; ++i) wide += "," + std::to_string(i);
    wide += "]}";
    MessagePackWriter fromDocument;
    JsonConverter::Write(fromDocument, JsonConverter::Parse(wide));
    EXPECT_EQ(JsonConverter::ToMessagePack(wide), fromDocument.Data());
    EXPECT_EQ(fromDocument.Data()[0], 0xde);
}

TEST(JsonConverterTest, MessagePackConvertsToCompactJson) {
    MessagePackWriter writer;
    writer.WriteMapHeader(6);
    writer.WriteString("id");
    writer.WriteInt(-7);
    writer.WriteString("big");
    writer.WriteUInt(18446744073709551615u);
    writer.WriteString("rate");
    writer.WriteDouble(5.0);
    writer.WriteString("half");
    writer.WriteFloat(0.5f);
    writer.WriteString("name");
    writer.WriteNil();
    writer.WriteString("ids");
    writer.WriteArrayHeader(2);
    writer.WriteBool(true);
    writer.WriteString("a\"b");
    EXPECT_EQ(
        JsonConverter::ToJson(writer.Data()),
        R"({"id":-7,"big":18446744073709551615,"rate":5.0,"half":0.5,"name":null,"ids":[true,"a\"b"]})");

    const std::string json = R"({"z":[1,-2,3.25,null,false,{"k":"v"}],"a":{}})";
    EXPECT_EQ(JsonConverter::ToJson(JsonConverter::ToMessagePack(json)), json);
}

TEST(JsonConverterTest, UnconvertibleInputFails) {
    const char* badJson[] = {"", "{", "{\"a\":}", "[1,]", "{\"a\":1}x", "nul"};
    for (const char* json : badJson) EXPECT_THROW(JsonConverter::ToMessagePack(json), DecodeError) << json;

    const std::pair<const char*, Bytes> badMessagePack[] = {
        {"bin", Hex({0xc4, 0x01, 0x00})},         {"extension", Hex({0xd4, 0x01, 0x00})},
        {"integer key", Hex({0x81, 0x01, 0x02})}, {"invalid UTF-8", Hex({0xa1, 0xff})},
        {"trailing bytes", Hex({0x01, 0x02})},    {"truncated", Hex({0x92, 0x01})},
    };
    for (const auto& [name, bytes] : badMessagePack)
        EXPECT_THROW(JsonConverter::ToJson(bytes), DecodeError) << name;
}

TEST(JsonConverterTest, NestingBeyondTheLimitFailsInBothDirections) {
    const std::string deepJson = std::string(100'000, '[') + std::string(100'000, ']');
    EXPECT_THROW(JsonConverter::ToMessagePack(deepJson), DecodeError);
    EXPECT_EQ(JsonConverter::ToMessagePack("[[[]]]", 3), Hex({0x91, 0x91, 0x90}));
    EXPECT_THROW(JsonConverter::ToMessagePack("[[[[]]]]", 3), DecodeError);

    Bytes deepMessagePack(100'000, 0x91);
    deepMessagePack.push_back(0xc0);
    EXPECT_THROW(JsonConverter::ToJson(deepMessagePack), DecodeError);
}

}  // namespace
}  // namespace engine::codec
