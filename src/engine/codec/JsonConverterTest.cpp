/*
 * Checks the conversion between JSON text and MessagePack in both directions, mostly by running
 * one input along several routes and requiring the same answer. Text goes through the one-pass
 * reader, the parser and the document form; packed bytes go through ToJson and JsonDocument::Read.
 * Expected values are hand-written bytes, the document library's own dump, or a slow model built
 * inside the test. Faults are checked by exception type and, where it matters, by message. This
 * include has to stay first: the guard below it looks at which macros this header alone has
 * defined, and the later includes bring in the document library.
 */
#include "engine/codec/JsonConverter.h"

// Text and MessagePack convert without the document library; only users of the document form pay for it.
#if defined(INCLUDE_NLOHMANN_JSON_HPP_) || defined(INCLUDE_NLOHMANN_JSON_FWD_HPP_)
#error "JsonConverter.h must not include the JSON document library"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/codec/CodecError.h"
#include "engine/codec/JsonDocument.h"
#include "engine/codec/JsonStream.h"
#include "engine/codec/JsonValue.h"
#include "engine/testing/ByteLiterals.h"

namespace engine::codec {
namespace {

using engine::testing::Hex;

// The bytes pin the shortest integer form as well as the kind. 200 does not fit the one-byte form,
// so it takes header cc and c8; -100 takes d0 and its two's complement 9c; 70000 is 0x11170 and
// needs four bytes after ce. A fraction or an exponent makes a float64 even for a whole value, so
// "5", "5.0" and "5e0" mean the same number but only the first packs to a single byte.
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
    // 0x82 opens a map of two and 0x92 an array of two, whose second element, the empty object, is
    // the single byte 0x80.
    EXPECT_EQ(JsonConverter::ToMessagePack(R"({"b":1,"a":[2,{}]})"),
              Hex({0x82, 0xa1, 'b', 0x01, 0xa1, 'a', 0x92, 0x02, 0x80}));
    // The repeated key keeps its first place and its last value.
    EXPECT_EQ(JsonConverter::ToMessagePack(R"({"id":1,"x":2,"id":3})"),
              Hex({0x82, 0xa2, 'i', 'd', 0x03, 0xa1, 'x', 0x02}));
    // The same holds for a MessagePack map with a repeated key read as JSON.
    const Bytes repeated = Hex({0x83, 0xa1, 'a', 0x01, 0xa1, 'b', 0x02, 0xa1, 'a', 0x03});
    // The packed header 0x83 declares three entries while the text has two members, so repeats
    // have to be resolved before anything that depends on the member count is written.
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
    // The expected bytes come from parsing into a document and writing that, which shares no
    // hand-written values with the test. A failure here means the two routes disagree, not
    // necessarily which of them changed.
    for (const char* json : cases) {
        MessagePackWriter fromDocument;
        JsonDocument::Write(fromDocument, JsonDocument::Parse(json));
        EXPECT_EQ(JsonConverter::ToMessagePack(json), fromDocument.Data()) << json;
    }
    // More than 15 entries (a map16 header), and a repeat whose value needs an array16 header.
    std::string wide = "{";
    // Each turn leaves a trailing comma, which the repeated "k3" appended next relies on to keep
    // the text valid.
    for (int i = 0; i < 20; ++i) wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    wide += "\"k3\":[0";
    // The array already holds 0, so counting from 1 to 299 gives 300 elements, too many for the
    // one-byte array header, which stops at 15.
    for (int i = 1; i < 300; ++i) wide += "," + std::to_string(i);
    wide += "]}";
    MessagePackWriter fromDocument;
    JsonDocument::Write(fromDocument, JsonDocument::Parse(wide));
    EXPECT_EQ(JsonConverter::ToMessagePack(wide), fromDocument.Data());
    // 0xde is the map16 header. The text names 21 members, but 20 remain once k3 is resolved, and
    // that is still above the 15 a one-byte map header can hold.
    EXPECT_EQ(fromDocument.Data()[0], 0xde);
}

TEST(JsonConverterTest, MessagePackConvertsToCompactJson) {
    MessagePackWriter writer;
    // The header promises six pairs, so exactly six key and value pairs must follow; the array
    // counts as one value, with its own promise of two elements.
    writer.WriteMapHeader(6);
    writer.WriteString("id");
    writer.WriteInt(-7);
    writer.WriteString("big");
    writer.WriteUInt(18446744073709551615u);
    writer.WriteString("rate");
    writer.WriteDouble(5.0);
    writer.WriteString("half");
    // 0.5 is exact in both float widths, so widening the float32 to a double adds no digits. A
    // value such as 0.1f would print differently, as a later test shows.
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

    // The text can come back byte for byte only because it is already compact, has no repeated
    // key, and writes its float in the shortest form.
    const std::string json = R"({"z":[1,-2,3.25,null,false,{"k":"v"}],"a":{}})";
    EXPECT_EQ(JsonConverter::ToJson(JsonConverter::ToMessagePack(json)), json);
}

// Shapes where scalars of an array sit beside containers, empty containers beside each other, and a
// container ends just before its parent's next key: each path gives back the text it was given.
TEST(JsonConverterTest, EveryShapeRoundTripsOnEveryPath) {
    // Neighbouring scalars of an array can share one tape node, so the array loops in the
    // converter count down by the elements of a node, not by one. In the sixth text the runs 1,2
    // and 8,9 sit around nested containers, where a wrong count would lose a comma, drop a value
    // or run past the array.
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
        // The reader is consumed as it is read, so the document route gets a fresh one over the
        // same bytes.
        MessagePackReader reader(packed);
        EXPECT_EQ(JsonDocument::Read(reader).dump(), text);
        MessagePackWriter written;
        JsonDocument::Write(written, JsonDocument::Parse(text));
        // Equal text would not show a difference in header sizes or integer widths, so the packed
        // forms are compared as well.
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
            // The reversed flag wins over the repeat flag. With size 3 the plain names are k0, k1,
            // k2, a repeat gives k0, k1, k0, and reversed gives k2, k1, k0. Values follow the
            // position, not the name, so a value filed under the wrong key shows up.
            const int name = reversed ? size - 1 - i : (repeat && i == size - 1 ? 0 : i);
            row.emplace_back("k" + std::to_string(name), value + i);
        }
        return row;
    };
    const auto text = [](const std::vector<Row>& rows) {
        std::string json = "[";
        for (const Row& row : rows) {
            // A length above 1 means that a row already follows the opening bracket, so a comma is
            // due.
            json += json.size() > 1 ? ",{" : "{";
            for (std::size_t i = 0; i < row.size(); ++i)
                json += (i > 0 ? ",\"" : "\"") + row[i].first + "\":" + std::to_string(row[i].second);
            json += "}";
        }
        return json + "]";
    };
    for (const int size : {3, 12}) {
        // The repeating row and the reversed row come after two rows of the common shape and have
        // the same member count, so matching on size alone would misread them. The last row
        // returns to the common shape, to show that the odd rows leave nothing behind.
        const std::vector<Row> rows = {rowOf(size, false, false, 0), rowOf(size, false, false, 100),
                                       rowOf(size, true, false, 200), rowOf(size, false, true, 300),
                                       rowOf(size, false, false, 400)};
        std::vector<Row> resolved = rows;
        resolved[2].front().second = resolved[2].back().second;  // k0 takes its last value, in its place
        // The last value must be copied to the front before this drops it. For size 3, k0:200,
        // k1:201, k0:202 becomes k0:202, k1:201.
        resolved[2].pop_back();

        MessagePackWriter packed;
        packed.WriteArrayHeader(rows.size());
        for (const Row& row : rows) {
            // The count is that of the unresolved row, repeat included, because the packed input
            // has to carry the duplicate for the reader to resolve.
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
    // The s suffix gives the literals with a NUL their full length. Built from a plain character
    // pointer, "[1]\0" would end at the NUL and become the valid text "[1]", and "\0[1]" would
    // become the empty text.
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
    // White space on either side of the value is the counterpart of the failing cases: it may
    // surround the value, while other bytes after it may not.
    EXPECT_EQ(JsonConverter::ToMessagePack(" \t[1]\r\n "), Hex({0x91, 0x01}));
    EXPECT_EQ(JsonDocument::Parse(" \t[1]\r\n ").dump(), "[1]");
}

TEST(JsonConverterTest, UnconvertibleMessagePackFails) {
    // Bin and extension values are well-formed MessagePack that JSON has no form for. The
    // truncated case is an array header for two elements followed by one.
    const std::pair<const char*, Bytes> badMessagePack[] = {
        {"bin", Hex({0xc4, 0x01, 0x00})},         {"extension", Hex({0xd4, 0x01, 0x00})},
        {"integer key", Hex({0x81, 0x01, 0x02})}, {"invalid UTF-8", Hex({0xa1, 0xff})},
        {"trailing bytes", Hex({0x01, 0x02})},    {"truncated", Hex({0x92, 0x01})},
    };
    for (const auto& [name, bytes] : badMessagePack) {
        EXPECT_THROW(JsonConverter::ToJson(bytes), DecodeError) << name;
        // Two cases are left to ToJson alone. It requires the value to fill the bytes, whereas
        // JsonDocument::Read takes one value from a reader that the caller may go on using, and it
        // checks UTF-8 while writing the text.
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
    // The secret stands in a different place in each case: an unclosed string, a bare word, text
    // after the value, and beside a bad escape, a raw control byte, an invalid UTF-8 byte or a
    // lone surrogate, then as a key without a value. The last two put the digits 9914251 in a
    // number, since a message that quotes a number token would leak just as one that quotes a
    // string.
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
                // This is reached only if nothing was thrown. It records the failure without
                // leaving the loop, so the remaining texts still run.
                ADD_FAILURE() << "accepted " << json;
            } catch (const DecodeError& e) {
                const std::string message = e.what();
                EXPECT_EQ(message.find(secret), std::string::npos) << message;
                EXPECT_EQ(message.find("9914251"), std::string::npos) << message;
                // Searching backwards from position 0 can match only at the start, so this
                // requires the message to begin with the prefix, on both routes.
                EXPECT_EQ(message.rfind("not valid JSON at byte ", 0), 0u) << message;
            }
        }
    }
    try {
        // The text is 37 bytes long, so byte 37 is its end, where the closing quote was still
        // awaited. The loop above already fails if this text is accepted, so only the wording is
        // compared here.
        JsonConverter::ToMessagePack(badJson[0]);
    } catch (const DecodeError& e) {
        EXPECT_STREQ(e.what(),
                     "not valid JSON at byte 37: syntax error while parsing value - invalid string: missing "
                     "closing quote");
    }

    MessagePackWriter badText;
    badText.WriteArrayHeader(1);
    // The array header is byte 0 and the string's own header byte 1. The message gives the
    // position where the string starts, not that of the bad byte inside it, because the converter
    // notes the position before it reads the string.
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
    // The multi-byte entries sit on the edges of what UTF-8 allows: U+0080 is the first two-byte
    // character, U+D7FF the last before the surrogates, U+FFFF the last of three bytes and
    // U+10FFFF the last of all. 0x7f and the slash must pass through unescaped.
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
    // These lie just across the same edges: stray continuation bytes, overlong forms such as c0
    // 80, the encoded surrogate ed a0 80, f4 90 80 80 above U+10FFFF, and sequences cut off by the
    // end or by a plain letter.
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
        // The document library throws its own exception type, not DecodeError, so any exception
        // will do; what has to agree is the refusal.
        EXPECT_ANY_THROW(nlohmann::ordered_json(text).dump()) << ::testing::PrintToString(text);
    }
    // The list covers signed zero, the smallest subnormal, magnitudes on both sides of the change
    // between plain and exponent notation, and the values JSON cannot express, which both writers
    // turn into null.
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
    // The float32 is widened before it is printed, so the text is 0.10000000149011612 and not 0.1.
    // Comparing with the double 0.1 would fail.
    EXPECT_EQ(JsonConverter::ToJson(single.Data()), nlohmann::ordered_json(double{0.1f}).dump());
}

// Objects past the size where repeated keys are found by hashing, in every direction: keys that share
// prefixes, the empty key, a long key, each repeated at spread-out places.
TEST(JsonConverterTest, WideObjectsKeepTheLaterValueInTheFirstPlace) {
    std::vector<std::string> names = {"", "k", "k1", "k10", std::string(40, 'k')};
    for (int i = 0; i < 60; ++i) names.push_back("key" + std::to_string(i));
    // Appearances: every name, then every third name again, then every fifth once more.
    std::vector<std::pair<std::string, int>> appearances;
    // There are 65 names, so the three passes give 65 + 22 + 13 = 100 appearances. Index 0, the
    // empty key, gets 0, then 1000, then 2000 and must end as 2000; index 3 gets 3, then 1003.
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
    // The linear search for each appearance is quadratic overall, but it applies the rule
    // directly: overwrite the value where the key first stood, or append a new key. It shares no
    // lookup code with the converter it judges.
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
    // All 100 declared pairs must be consumed, the overridden ones too; stopping once the 65
    // distinct keys were found would leave bytes behind.
    EXPECT_TRUE(reader.End());
    EXPECT_EQ(JsonConverter::ToJson(JsonConverter::ToMessagePack(nestedJson)), nestedExpected);
    EXPECT_EQ(JsonDocument::Parse(nestedJson).dump(), nestedExpected);
}

// The parsed document's MessagePack, or none where the parser refuses the text.
std::optional<Bytes> FromParsedText(std::string_view json) {
    JsonText text;
    // Parse reports refusal by returning false, which lets callers tell refused text from an empty
    // result. The fallback through the value tape is not consulted here.
    if (!text.Parse(json, MessagePackReader::DefaultMaxDepth)) return std::nullopt;
    MessagePackWriter writer;
    text.Root().WriteMessagePack(writer);
    return writer.Take();
}

// Random values of every kind, with the numbers, escapes and keys where a one-pass reader and a parser
// may part: integers at the edges of 64 bits, "-0", floats of many digits and far exponents, surrogate
// pairs and lone halves, control characters, repeated keys.
class RandomJson {
public:
    explicit RandomJson(unsigned seed) : _random(seed) {}

    std::string Value(int depth) {
        // Below depth 4 all seven cases can come up; from there on only the four scalar ones, so
        // recursion ends with at most four containers inside each other. Number stands in two
        // cases, which makes it the likeliest scalar.
        switch (Pick(depth > 3 ? 4 : 7)) {
            case 0:
                return Number();
            case 1:
                return String();
            case 2:
                return std::vector<const char*>{"true", "false", "null"}[Pick(3)];
            case 3:
                return Number();
            case 4:
            case 5: {
                std::string array = "[" + Space();
                const int count = Pick(5);
                for (int i = 0; i < count; ++i) array += (i > 0 ? "," : "") + Space() + Value(depth + 1) + Space();
                return array + "]";
            }
            default: {
                std::string object = "{" + Space();
                const int count = Pick(6);
                for (int i = 0; i < count; ++i) {
                    // Three keys in four come from just k0 to k5, so an object of up to five
                    // members often repeats one. The rest are random strings, which may contain
                    // escapes or be invalid.
                    const std::string key = Pick(4) == 0 ? String() : "\"k" + std::to_string(Pick(6)) + "\"";
                    object += (i > 0 ? "," : "") + Space() + key + Space() + ":" + Value(depth + 1);
                }
                return object + "}";
            }
        }
    }

    // The text with a byte changed, dropped or doubled somewhere.
    std::string Mutate(std::string text) {
        // An empty text has no position to choose, and Pick needs a count of at least one.
        if (text.empty()) return text;
        const auto at = static_cast<std::size_t>(Pick(static_cast<int>(text.size())));
        // The braces add no terminator, so sizeof is exactly the number of candidates and the NUL
        // among them is a real choice. The result may still be valid JSON, for instance after
        // doubling a space, so callers must not assume a mutated text fails.
        const char bytes[] = {'"', '\\', ',', ':', '[', ']', '{', '}', '0', '-', '.', 'e', ' ', '\0', '\x01', '\x80', 'u'};
        switch (Pick(3)) {
            case 0:
                text[at] = bytes[Pick(sizeof bytes)];
                break;
            case 1:
                text.erase(at, 1);
                break;
            default:
                text.insert(at, 1, text[at]);
                break;
        }
        return text;
    }

private:
    // Gives 0 to count - 1, both included; count must be at least 1, or the range would be
    // reversed. The standard leaves this mapping to the library, so one seed can give other texts
    // on another platform.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_random); }

    std::string Space() { return std::vector<const char*>{"", "", "", " ", "\n\t", "\r "}[Pick(6)]; }

    std::string Number() {
        // The integers come in pairs around the signed and unsigned 64-bit limits, such as
        // 18446744073709551615 and the next number up. The floats pair 1e308, which a double
        // holds, with 1e309, which it does not, and include values near or below the smallest
        // double.
        const char* fixed[] = {"0", "-0", "-0.0", "0.0", "9223372036854775807", "-9223372036854775808",
                               "9223372036854775808", "-9223372036854775809", "18446744073709551615",
                               "18446744073709551616", "1e308", "1e309", "-1e400", "1e-400", "4.9e-324",
                               "2.2250738585072011e-308", "0.1", "1E+2", "1e-2", "100000000000000000000"};
        switch (Pick(4)) {
            case 0:
                return fixed[Pick(sizeof fixed / sizeof fixed[0])];
            case 1:
                // The distribution's default range starts at 0, so these are not negative.
                // Shifting by 0 to 63 bits spreads them over all lengths; without it nearly all
                // would have 18 or 19 digits.
                return std::to_string(std::uniform_int_distribution<std::int64_t>()(_random) >> Pick(64));
            default: {
                std::string digits = Pick(2) ? "-" : "";
                // The first digit is never 0, since JSON forbids leading zeros. Up to 24 more
                // follow, enough to pass the 20 digits of the largest unsigned 64-bit integer.
                digits += std::to_string(1 + Pick(9));
                for (int i = Pick(25); i > 0; --i) digits += static_cast<char>('0' + Pick(10));
                if (Pick(2)) {
                    digits += '.';
                    for (int i = 1 + Pick(20); i > 0; --i) digits += static_cast<char>('0' + Pick(10));
                }
                if (Pick(2)) digits += "e" + std::string(Pick(2) ? "-" : "") + std::to_string(Pick(330));
                return digits;
            }
        }
    }

    std::string String() {
        // Pieces are joined freely, so a lone high half followed by a lone low half forms a valid
        // pair. An encoded surrogate and the unknown escape \x are included, so even an unmutated
        // text may be invalid.
        const char* pieces[] = {"a",      "plain text", "\\\"",      "\\\\",    "\\/",     "\\n",
                                "\\t",    "\\u00e9",    "\\u0000",   "\\ud83d\\ude00", "\\ud83d", "\\ude00",
                                "\xe3\x81\x82", "\xf0\x9f\x98\x80", "\xed\xa0\x80", "\x7f", "\\x"};
        std::string text = "\"";
        for (int i = Pick(4); i > 0; --i) text += pieces[Pick(sizeof pieces / sizeof pieces[0])];
        return text + "\"";
    }

    std::mt19937 _random;
};

// The one-pass reader takes a text only where the parser gives the same MessagePack; a text it leaves
// goes on to the parser, as every text did before.
TEST(JsonConverterTest, TheOnePassReaderGivesTheParsersBytesOrLeavesTheText) {
    RandomJson random(20261228);
    int streamed = 0;
    int left = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text = random.Value(0);
        // Every second text is damaged, so 10000 of the 20000 are used as generated.
        if (i % 2 == 1) text = random.Mutate(std::move(text));
        const std::optional<Bytes> read = detail::StreamJsonToMessagePack(text, MessagePackReader::DefaultMaxDepth);
        const std::optional<Bytes> parsed = FromParsedText(text);
        if (read) {
            ++streamed;
            // This must stop the test before the next line, which reads the parser's result and
            // would have nothing to read after a refusal.
            ASSERT_TRUE(parsed) << "the parser refuses what the one-pass reader took: " << text;
            ASSERT_EQ(*read, *parsed) << text;
        } else {
            ++left;
        }
        // Holds whether or not the one-pass reader took the text, so it also checks the hand-over
        // to the parser. When both refuse, nothing more is asserted.
        if (parsed) {
            EXPECT_EQ(JsonConverter::ToMessagePack(text), *parsed) << text;
        }
    }
    // Both sides of the reader are exercised.
    EXPECT_GT(streamed, 5000);
    EXPECT_GT(left, 2000);
}

// Rows of a table, the shape of the big texts: read in one pass, whatever their headers' sizes.
TEST(JsonConverterTest, TheOnePassReaderTakesTablesOfEveryHeaderSize) {
    // 15 is the last count for the one-byte array header and 16 the first for array16; 70000
    // exceeds 65535 and needs array32. The reader has to cope with a header whose size depends on
    // rows it has not yet seen.
    for (const int rows : {0, 1, 15, 16, 300, 70000}) {
        std::string json = "[";
        for (int i = 0; i < rows; ++i) {
            json += (i > 0 ? "," : "") + std::string(R"({"id":)") + std::to_string(i) +
                    R"(,"name":"row \"q\" \u3042","rate":0.25,"ids":[1,2,3],"none":null,"on":true})";
        }
        json += "]";
        const std::optional<Bytes> read = detail::StreamJsonToMessagePack(json, MessagePackReader::DefaultMaxDepth);
        ASSERT_TRUE(read) << rows;
        // The right side is an optional, and an empty one compares unequal, so this also fails if
        // the parser refuses the text.
        EXPECT_EQ(*read, FromParsedText(json)) << rows;
    }
    // Being left is not the same as being invalid: the object with the repeated key still converts
    // by the later route, while "[1,]" ends in a DecodeError there.
    const std::string leftToTheParser[] = {R"({"a\n":1})", R"({"a":1,"a":2})", "[1,]", "-0", "1e400", "\xef\xbb\xbf[1]"};
    for (const std::string& json : leftToTheParser)
        EXPECT_FALSE(detail::StreamJsonToMessagePack(json, MessagePackReader::DefaultMaxDepth)) << json;
}

TEST(JsonConverterTest, NestingBeyondTheLimitFailsInBothDirections) {
    const std::string deepJson = std::string(100'000, '[') + std::string(100'000, ']');
    EXPECT_THROW(JsonConverter::ToMessagePack(deepJson), DecodeError);
    // The limit is inclusive: three nested arrays pass with a limit of 3, and the fourth is one
    // too many.
    EXPECT_EQ(JsonConverter::ToMessagePack("[[[]]]", 3), Hex({0x91, 0x91, 0x90}));
    EXPECT_THROW(JsonConverter::ToMessagePack("[[[[]]]]", 3), DecodeError);

    // Each 0x91 opens an array of one element and the closing nil fills the innermost, so the
    // bytes are complete and depth is the only ground for refusal.
    Bytes deepMessagePack(100'000, 0x91);
    deepMessagePack.push_back(0xc0);
    EXPECT_THROW(JsonConverter::ToJson(deepMessagePack), DecodeError);
}

}  // namespace
}  // namespace engine::codec
