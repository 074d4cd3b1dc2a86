#include "engine/codec/JsonConverter.h"

// Text and MessagePack convert without the document library; only users of the document form pay for it.
#if defined(INCLUDE_NLOHMANN_JSON_HPP_) || defined(INCLUDE_NLOHMANN_JSON_FWD_HPP_)
#error "JsonConverter.h must not include the JSON document library"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/codec/CodecError.h"
#include "engine/codec/JsonDocument.h"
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
        JsonDocument::Write(fromDocument, JsonDocument::Parse(json));
        EXPECT_EQ(JsonConverter::ToMessagePack(json), fromDocument.Data()) << json;
    }
    // More than 15 entries (a map16 header), and a repeat whose value needs an array16 header.
    std::string wide = "{";
    for (int i = 0; i < 20; ++i) wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    wide += "\"k3\":[0";
    for (int i = 1; i < 300; ++i) wide += "," + std::to_string(i);
    wide += "]}";
    MessagePackWriter fromDocument;
    JsonDocument::Write(fromDocument, JsonDocument::Parse(wide));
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

// Shapes where scalars of an array sit beside containers, empty containers beside each other, and a
// container ends just before its parent's next key: each path gives back the text it was given.
TEST(JsonConverterTest, EveryShapeRoundTripsOnEveryPath) {
    const char* texts[] = {
        "7",
        "\"top\"",
        "[]",
        "{}",
        "[[],[],{},1]",
        "[1,2,[3,4],5,{\"a\":[6,7]},8,9,[],[[]],10]",
        "[\"a\",\"b\\\"c\",null,true,-1,2.5,[\"d\"],\"e\"]",
        R"({"a":[1,2],"b":{"c":[[],{"d":null}],"e":3},"f":[{"g":[4]},5],"h":"i"})",
        R"([{"a":1},{"a":[1,[2,[3]]]},[{"b":{}}],{"c":[true,false]}])",
    };
    for (const char* text : texts) {
        const Bytes packed = JsonConverter::ToMessagePack(text);
        EXPECT_EQ(JsonConverter::ToJson(packed), text);
        EXPECT_EQ(JsonDocument::Parse(text).dump(), text);
        MessagePackReader reader(packed);
        EXPECT_EQ(JsonDocument::Read(reader).dump(), text);
        MessagePackWriter written;
        JsonDocument::Write(written, JsonDocument::Parse(text));
        EXPECT_EQ(written.Data(), packed) << text;
    }
}

// Rows of a table name the same keys in order; a row of the same size that repeats a key, or names
// them in another order, is still read as itself, from text and from MessagePack.
TEST(JsonConverterTest, RowsOfOneShapeStillResolveARepeat) {
    using Row = std::vector<std::pair<std::string, int>>;
    const auto rowOf = [](int size, bool repeat, bool reversed, int value) {
        Row row;
        for (int i = 0; i < size; ++i) {
            const int name = reversed ? size - 1 - i : (repeat && i == size - 1 ? 0 : i);
            row.emplace_back("k" + std::to_string(name), value + i);
        }
        return row;
    };
    const auto text = [](const std::vector<Row>& rows) {
        std::string json = "[";
        for (const Row& row : rows) {
            json += json.size() > 1 ? ",{" : "{";
            for (std::size_t i = 0; i < row.size(); ++i)
                json += (i > 0 ? ",\"" : "\"") + row[i].first + "\":" + std::to_string(row[i].second);
            json += "}";
        }
        return json + "]";
    };
    for (const int size : {3, 12}) {
        const std::vector<Row> rows = {rowOf(size, false, false, 0), rowOf(size, false, false, 100),
                                       rowOf(size, true, false, 200), rowOf(size, false, true, 300),
                                       rowOf(size, false, false, 400)};
        std::vector<Row> resolved = rows;
        resolved[2].front().second = resolved[2].back().second;  // k0 takes its last value, in its place
        resolved[2].pop_back();

        MessagePackWriter packed;
        packed.WriteArrayHeader(rows.size());
        for (const Row& row : rows) {
            packed.WriteMapHeader(row.size());
            for (const auto& [name, value] : row) {
                packed.WriteString(name);
                packed.WriteInt(value);
            }
        }
        const std::string expected = text(resolved);
        EXPECT_EQ(JsonConverter::ToJson(JsonConverter::ToMessagePack(text(rows))), expected);
        EXPECT_EQ(JsonDocument::Parse(text(rows)).dump(), expected);
        EXPECT_EQ(JsonConverter::ToJson(packed.Data()), expected);
        MessagePackReader reader(packed.Data());
        EXPECT_EQ(JsonDocument::Read(reader).dump(), expected);
    }
}

TEST(JsonConverterTest, TextThatIsNotExactlyOneValueFails) {
    using namespace std::string_literals;
    const std::string badJson[] = {
        "",
        "{",
        "{\"a\":}",
        "[1,]",
        "{\"a\":1}x",
        "nul",
        "[1] [2]",
        // The parser's end-of-text byte, inside or after the value.
        "[{\"id\":1}]\0,{\"id\":2}]"s,
        "[1]\0"s,
        "\0[1]"s,
        "[1,\0 2]"s,
        "{\"a\":\"x\0\"}"s,
    };
    for (const std::string& json : badJson) {
        EXPECT_THROW(JsonConverter::ToMessagePack(json), DecodeError) << json;
        EXPECT_THROW(JsonDocument::Parse(json), DecodeError) << json;
    }
    // An empty view with no storage behind it, as a default one.
    EXPECT_THROW(JsonConverter::ToMessagePack(std::string_view()), DecodeError);
    EXPECT_THROW(JsonDocument::Parse(std::string_view()), DecodeError);
    EXPECT_EQ(JsonConverter::ToMessagePack(" \t[1]\r\n "), Hex({0x91, 0x01}));
    EXPECT_EQ(JsonDocument::Parse(" \t[1]\r\n ").dump(), "[1]");
}

TEST(JsonConverterTest, UnconvertibleMessagePackFails) {
    const std::pair<const char*, Bytes> badMessagePack[] = {
        {"bin", Hex({0xc4, 0x01, 0x00})},         {"extension", Hex({0xd4, 0x01, 0x00})},
        {"integer key", Hex({0x81, 0x01, 0x02})}, {"invalid UTF-8", Hex({0xa1, 0xff})},
        {"trailing bytes", Hex({0x01, 0x02})},    {"truncated", Hex({0x92, 0x01})},
    };
    for (const auto& [name, bytes] : badMessagePack) {
        EXPECT_THROW(JsonConverter::ToJson(bytes), DecodeError) << name;
        if (std::string_view(name) != "invalid UTF-8" && std::string_view(name) != "trailing bytes") {
            MessagePackReader reader(bytes);
            EXPECT_THROW(JsonDocument::Read(reader), DecodeError) << name;
        }
    }
}

// A cut-off or damaged reply must not put what it holds (a password, a transfer code) into the message
// that logs and the default exception handler print.
TEST(JsonConverterTest, FaultMessagesSayWhereAndWhatButNeverTheData) {
    using namespace std::string_literals;
    const std::string secret = "hunter2pw";
    const std::string badJson[] = {
        R"({"user_id":"u1","password":"hunter2pw)",
        R"({"password":hunter2pw})",
        R"({"password":"ok"} hunter2pw)",
        R"({"password":"hunter2pw\q"})",
        "{\"password\":\"hunter2pw\x01\"}",
        "{\"password\":\"hunter2pw\xff\"}",
        R"({"password":"hunter2pw\ud800"})",
        R"({"hunter2pw")",
        R"({"pin":9914251e99999})",
        R"({"pin":-9914251x})",
    };
    for (const std::string& json : badJson) {
        for (const bool document : {false, true}) {
            try {
                document ? static_cast<void>(JsonDocument::Parse(json))
                         : static_cast<void>(JsonConverter::ToMessagePack(json));
                ADD_FAILURE() << "accepted " << json;
            } catch (const DecodeError& e) {
                const std::string message = e.what();
                EXPECT_EQ(message.find(secret), std::string::npos) << message;
                EXPECT_EQ(message.find("9914251"), std::string::npos) << message;
                EXPECT_EQ(message.rfind("not valid JSON at byte ", 0), 0u) << message;
            }
        }
    }
    try {
        JsonConverter::ToMessagePack(badJson[0]);
    } catch (const DecodeError& e) {
        EXPECT_STREQ(e.what(),
                     "not valid JSON at byte 37: syntax error while parsing value - invalid string: missing "
                     "closing quote");
    }

    MessagePackWriter badText;
    badText.WriteArrayHeader(1);
    badText.WriteString(secret + "\xff");
    try {
        JsonConverter::ToJson(badText.Data());
        ADD_FAILURE() << "invalid UTF-8 accepted";
    } catch (const DecodeError& e) {
        EXPECT_STREQ(e.what(), "MessagePack at byte 1: a string is not valid UTF-8");
    }
}

// The text writer escapes, validates and formats as the document writer does, so either may produce
// what the server reads.
TEST(JsonConverterTest, TextMatchesTheDocumentWriter) {
    using namespace std::string_literals;
    const std::string texts[] = {
        "",         "plain", "quote \" and backslash \\", "\b\f\n\r\t",   "\x01\x1f\x7f"s,    "\0"s,
        "/",        "あ",    "\xf0\x9f\x98\x80",          "\xef\xbf\xbf", "\xf4\x8f\xbf\xbf", "\xed\x9f\xbf",
        "\xc2\x80",
    };
    for (const std::string& text : texts) {
        MessagePackWriter writer;
        writer.WriteString(text);
        EXPECT_EQ(JsonConverter::ToJson(writer.Data()), nlohmann::ordered_json(text).dump()) << text;
    }
    const std::string invalid[] = {
        "\x80",
        "\xc0\x80",
        "\xc1\xbf",
        "\xe0\x9f\xbf",
        "\xed\xa0\x80",
        "\xf0\x8f\xbf\xbf",
        "\xf4\x90\x80\x80",
        "\xf5\x80\x80\x80",
        "\xe3\x81",
        "\xe3\x81x",
        "a\xff",
    };
    for (const std::string& text : invalid) {
        MessagePackWriter writer;
        writer.WriteString(text);
        EXPECT_THROW(JsonConverter::ToJson(writer.Data()), DecodeError) << ::testing::PrintToString(text);
        EXPECT_ANY_THROW(nlohmann::ordered_json(text).dump()) << ::testing::PrintToString(text);
    }
    const double numbers[] = {0.0,
                              -0.0,
                              0.1,
                              1e15,
                              1e16,
                              1e17,
                              123.456,
                              1e-5,
                              1.5e-7,
                              1e300,
                              5e-324,
                              -2.5,
                              0.1f,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (const double number : numbers) {
        MessagePackWriter writer;
        writer.WriteDouble(number);
        EXPECT_EQ(JsonConverter::ToJson(writer.Data()), nlohmann::ordered_json(number).dump()) << number;
    }
    MessagePackWriter single;
    single.WriteFloat(0.1f);
    EXPECT_EQ(JsonConverter::ToJson(single.Data()), nlohmann::ordered_json(double{0.1f}).dump());
}

// Objects past the size where repeated keys are found by hashing, in every direction: keys that share
// prefixes, the empty key, a long key, each repeated at spread-out places.
TEST(JsonConverterTest, WideObjectsKeepTheLaterValueInTheFirstPlace) {
    std::vector<std::string> names = {"", "k", "k1", "k10", std::string(40, 'k')};
    for (int i = 0; i < 60; ++i) names.push_back("key" + std::to_string(i));
    // Appearances: every name, then every third name again, then every fifth once more.
    std::vector<std::pair<std::string, int>> appearances;
    for (std::size_t i = 0; i < names.size(); ++i) appearances.emplace_back(names[i], static_cast<int>(i));
    for (std::size_t i = 0; i < names.size(); i += 3)
        appearances.emplace_back(names[i], 1000 + static_cast<int>(i));
    for (std::size_t i = 0; i < names.size(); i += 5)
        appearances.emplace_back(names[i], 2000 + static_cast<int>(i));

    std::string json = "{";
    MessagePackWriter packed;
    packed.WriteMapHeader(appearances.size());
    for (const auto& [name, value] : appearances) {
        if (json.size() > 1) json += ',';
        json += "\"" + name + "\":" + std::to_string(value);
        packed.WriteString(name);
        packed.WriteInt(value);
    }
    json += "}";

    // What the later duplicate winning means, written out the slow way.
    std::vector<std::pair<std::string, int>> resolved;
    for (const auto& appearance : appearances) {
        auto first = std::find_if(resolved.begin(), resolved.end(),
                                  [&](const auto& e) { return e.first == appearance.first; });
        if (first != resolved.end())
            first->second = appearance.second;
        else
            resolved.push_back(appearance);
    }
    std::string expectedJson = "{";
    MessagePackWriter expected;
    expected.WriteMapHeader(resolved.size());
    for (const auto& [name, value] : resolved) {
        if (expectedJson.size() > 1) expectedJson += ',';
        expectedJson += "\"" + name + "\":" + std::to_string(value);
        expected.WriteString(name);
        expected.WriteInt(value);
    }
    expectedJson += "}";

    // Inside an array, beside a small object, to cross containers of both kinds.
    const std::string nestedJson = "[" + json + ",{\"a\":1,\"a\":2}," + json + "]";
    const std::string nestedExpected = "[" + expectedJson + ",{\"a\":2}," + expectedJson + "]";

    EXPECT_EQ(JsonConverter::ToMessagePack(json), expected.Data());
    EXPECT_EQ(JsonConverter::ToJson(packed.Data()), expectedJson);
    EXPECT_EQ(JsonDocument::Parse(json).dump(), expectedJson);
    MessagePackReader reader(packed.Data());
    EXPECT_EQ(JsonDocument::Read(reader).dump(), expectedJson);
    EXPECT_TRUE(reader.End());
    EXPECT_EQ(JsonConverter::ToJson(JsonConverter::ToMessagePack(nestedJson)), nestedExpected);
    EXPECT_EQ(JsonDocument::Parse(nestedJson).dump(), nestedExpected);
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
