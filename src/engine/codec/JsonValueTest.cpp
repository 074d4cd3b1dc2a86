#include "engine/codec/JsonValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/ArrayRecordFormatter.h"
#include "engine/codec/CodecError.h"
#include "engine/codec/JsonArrayWindows.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/JsonDocument.h"
#include "engine/codec/MapRecordFormatter.h"
#include "engine/codec/TableResolver.h"

namespace engine::codec {
namespace {

enum class Grade : std::int16_t { Low = 1, High = 2 };

struct Child {
    std::int32_t x = 3;  // a new record differs from one read with its members zeroed
    std::vector<std::int32_t> ys;
};

// Read through its MessagePack only: a formatter without a JSON reader of its own.
struct Token {
    std::string text;
};
class TokenFormatter final : public Formatter<Token> {
public:
    void Serialize(MessagePackWriter& writer, const Token& value, const SerializerOptions&) const override {
        writer.WriteString(value.text);
    }
    Token Deserialize(MessagePackReader& reader, const SerializerOptions&) const override {
        return {"<" + reader.ReadString() + ">"};
    }
};

// A list of ints carried as JSON text inside a string: its reader parses that text while the outer
// text is being read.
struct Embedded {
    std::vector<std::int32_t> values;
};
class EmbeddedFormatter final : public Formatter<Embedded> {
public:
    void Serialize(MessagePackWriter& writer, const Embedded& value,
                   const SerializerOptions& options) const override {
        writer.WriteString(JsonConverter::ToJson(Serializer::Serialize(value.values, options)));
    }
    Embedded Deserialize(MessagePackReader& reader, const SerializerOptions& options) const override {
        return {Serializer::FromJson<std::vector<std::int32_t>>(reader.ReadStringView(), options)};
    }
    Embedded ReadJson(const JsonValue& value, const SerializerOptions& options) const override {
        return {Serializer::FromJson<std::vector<std::int32_t>>(value.ReadString(), options)};
    }
};

struct Row {
    std::int32_t id = 0;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    float ratio = 0;
    double exact = 0;
    bool flag = false;
    Grade grade = Grade::Low;
    std::string name;
    std::optional<std::string> note;
    std::vector<std::string> tags;
    std::shared_ptr<const Child> child;
    Child inner;
    OrderedMap<std::string, std::int32_t> counts;
    OrderedMap<std::int32_t, std::int32_t> byId;
    Bytes blob;
    Token token;
    Embedded embedded;
    std::int32_t level = 7;  // through an accessor

    std::int32_t GetLevel() const { return level; }
    void SetLevel(std::int32_t value) { level = value; }
};

class JsonValueTest : public ::testing::Test {
protected:
    JsonValueTest() {
        auto records = std::make_shared<TableResolver>();
        records->Add<Child>(std::make_shared<const ArrayRecordFormatter<Child>>(
            std::vector{Field(&Child::x), Field(&Child::ys)}));
        records->Add<Token, TokenFormatter>();
        records->Add<Embedded, EmbeddedFormatter>();
        records->Add<Row>(std::make_shared<const MapRecordFormatter<Row>>(std::vector{
            Field("id", &Row::id),
            Field("big", &Row::big),
            Field("small", &Row::small),
            Field("ratio", &Row::ratio),
            Field("exact", &Row::exact),
            Field("flag", &Row::flag),
            Field("grade", &Row::grade),
            Field("name", &Row::name),
            Field("note", &Row::note),
            Field("tags", &Row::tags),
            Field("child", &Row::child),
            Field("inner", &Row::inner),
            Field("counts", &Row::counts),
            Field("by_id", &Row::byId),
            Field("blob", &Row::blob),
            Field("token", &Row::token),
            Field("embedded", &Row::embedded),
            Accessor<Row, std::int32_t>("level", &Row::GetLevel, &Row::SetLevel),
        }));
        _options = std::make_shared<SerializerOptions>(records, 8);
    }

    // What reading the text in place gives, as MessagePack, or the fault's message.
    template <class T>
    std::string Direct(const std::string& json) const {
        try {
            return Hex(Serializer::Serialize(Serializer::FromJson<T>(json, *_options), *_options));
        } catch (const DecodeError& e) {
            return std::string("error: ") + e.what();
        }
    }
    // What reading the text's MessagePack gives.
    template <class T>
    std::string ThroughMessagePack(const std::string& json) const {
        try {
            const Bytes packed = JsonConverter::ToMessagePack(json, _options->MaxDepth());
            return Hex(Serializer::Serialize(Serializer::Deserialize<T>(packed, *_options), *_options));
        } catch (const DecodeError& e) {
            return std::string("error: ") + e.what();
        }
    }

    static std::string Hex(const Bytes& bytes) {
        static constexpr char Digits[] = "0123456789abcdef";
        std::string text;
        for (const std::uint8_t b : bytes) {
            text += Digits[b >> 4];
            text += Digits[b & 0xf];
        }
        return text;
    }

    std::shared_ptr<SerializerOptions> _options;
};

// Reading in place must give exactly the value, or the error, that reading the MessagePack gives:
// repeated keys, values of the wrong kind or range, nulls, members a fast reader leaves to MessagePack.
TEST_F(JsonValueTest, ReadingInPlaceGivesWhatReadingTheMessagePackGives) {
    const std::string full =
        R"({"id":5,"big":-9007199254740993,"small":255,"ratio":0.1,"exact":1e-300,"flag":true,"grade":2,)"
        R"("name":"n\u00e9\"","note":null,"tags":["a","",null],"child":[3,[1,2]],"counts":{"b":1,"a":2},)"
        R"("by_id":{},"blob":null,"token":"t","embedded":"[4,5]","level":9})";
    const std::string rows[] = {
        full,
        R"({})",
        // Keys out of order, unknown keys with nested values, a float field given an integer.
        R"({"zz":{"q":[1,{"r":null}]},"level":1,"ratio":3,"id":-1,"x":[]})",
        // A repeated key: the later value, also when the earlier one is of the wrong kind or range.
        R"({"id":1,"name":"a","id":2})",
        R"({"id":"one","id":2})",
        R"({"small":256,"small":1})",
        R"({"level":1,"level":2})",
        R"({"level":"x","level":3})",
        R"({"counts":{"a":1,"b":2,"a":3}})",
        R"({"child":[1,[2]],"child":null})",
        // A record held by value reads null as a new record; a shorter array leaves the rest zero.
        R"({"inner":null})",
        R"({"inner":[4]})",
        R"({"inner":[4,[5],"extra"]})",
        // Values the members do not take.
        R"({"id":2147483648})",
        R"({"id":1.0})",
        R"({"id":null})",
        R"({"small":-1})",
        R"({"flag":1})",
        R"({"name":5})",
        R"({"tags":"a"})",
        R"({"tags":[1]})",
        R"({"child":{"x":1}})",
        R"({"counts":[]})",
        R"({"counts":{"a":"1"}})",
        R"({"by_id":{"1":2}})",
        R"({"blob":"AQI="})",
        R"({"token":5})",
        R"({"embedded":"[1,"})",
        R"({"grade":40000})",
        R"({"level":null})",
        // Texts the parser leaves to the reference: an integer beyond 64 bits, a byte-order mark,
        // nesting past the limit (8), faults.
        R"({"exact":123456789012345678901234567890})",
        "\xef\xbb\xbf{\"id\":3}",
        R"({"child":[1,[2]],"zz":[[[[[[[[1]]]]]]]]})",
        R"({"id":1)",
        R"({"id":1}x)",
        R"({"name":"\ud800"})",
        "{\"name\":\"\xff\"}",
        R"({"exact":1e400})",
        R"(null)",
        R"([])",
    };
    for (const std::string& json : rows) {
        EXPECT_EQ(Direct<Row>(json), ThroughMessagePack<Row>(json)) << json;
        EXPECT_EQ(Direct<std::shared_ptr<Row>>(json), ThroughMessagePack<std::shared_ptr<Row>>(json)) << json;
        EXPECT_EQ(Direct<std::vector<Row>>("[" + json + "," + json + "]"),
                  ThroughMessagePack<std::vector<Row>>("[" + json + "," + json + "]"))
            << json;
    }
    // The full row is read, not refused alike by both.
    EXPECT_EQ(Direct<Row>(full).rfind("error", 0), std::string::npos) << Direct<Row>(full);
    const Row row = Serializer::FromJson<Row>(full, *_options);
    EXPECT_EQ(row.token.text, "<t>");
    EXPECT_EQ(row.embedded.values, (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(row.level, 9);
    EXPECT_EQ(row.name, "n\xc3\xa9\"");
    ASSERT_TRUE(row.child);
    EXPECT_EQ(row.child->ys, (std::vector<std::int32_t>{1, 2}));

    const std::string lists[] = {"[1,2,3]", "[]", "null", "[1,[2]]", "{}", "[4294967295]", "[-2147483649]"};
    for (const std::string& json : lists) {
        EXPECT_EQ(Direct<std::vector<std::int32_t>>(json),
                  ThroughMessagePack<std::vector<std::int32_t>>(json))
            << json;
        EXPECT_EQ(Direct<std::optional<std::vector<std::uint32_t>>>(json),
                  ThroughMessagePack<std::optional<std::vector<std::uint32_t>>>(json))
            << json;
    }
}

// The fast conversion to MessagePack must agree with an independent reading of the same text, the
// document library's (whose objects also keep a repeated key's first place and later value).
TEST_F(JsonValueTest, ConversionAgreesWithTheDocumentLibrary) {
    using namespace std::string_literals;
    const std::string texts[] = {
        R"({"a":1,"b":[true,false,null],"a":{"c":"d","c":[1.5,-0.0,-0,1E2,1e-400]}})",
        R"([{"id":1,"v":2},{"id":3,"v":4},{"v":5,"id":6},{"id":7,"v":8,"id":9}])",
        R"(["\u0000\u001f\"\\\/\b\f\n\r\t","\ud83d\ude00","\u00e9",""])",
        R"([9223372036854775807,-9223372036854775808,18446744073709551615,18446744073709551616])",
        R"([2.2250738585072011e-308,4.9e-324,1.7976931348623157e308,0.1,123456789.125])",
        " \t\r\n[ 1 , { } , [ ] ]\n ",
        "\xef\xbb\xbf[1]",
        R"("only a string")",
        "42",
    };
    for (const std::string& json : texts) {
        MessagePackWriter expected;
        JsonDocument::Write(expected, nlohmann::ordered_json::parse(json));
        EXPECT_EQ(JsonConverter::ToMessagePack(json), expected.Data()) << json;
    }
    // An object of many keys with repeats far apart, and rows whose keys change shape.
    std::string wide = "{";
    for (int i = 0; i < 500; ++i) wide += "\"k" + std::to_string(i % 300) + "\":" + std::to_string(i) + ",";
    wide += "\"end\":0}";
    std::string rows = "[";
    for (int i = 0; i < 40; ++i) {
        rows += i % 7 == 3   ? R"({"id":1,"x":2,"id":3},)"
                : i % 5 == 0 ? R"({"x":1,"id":2},)"
                             : R"({"id":1,"x":2},)";
    }
    rows += "{}]";
    for (const std::string& json : {wide, rows}) {
        MessagePackWriter expected;
        JsonDocument::Write(expected, nlohmann::ordered_json::parse(json));
        EXPECT_EQ(JsonConverter::ToMessagePack(json), expected.Data());
    }
}

// Reading a text may read another on the same thread (a member that carries JSON text); the outer text
// must stay intact while the inner one is parsed.
TEST_F(JsonValueTest, ATextReadWhileAnotherIsReadLeavesTheOuterIntact) {
    std::string json = "[";
    for (int i = 0; i < 50; ++i)
        json += R"({"id":)" + std::to_string(i) + R"(,"embedded":"[)" + std::to_string(i) +
                R"(,7]","name":"r)" + std::to_string(i) + R"("},)";
    json += R"({"id":-1}])";
    const auto rows = Serializer::FromJson<std::vector<Row>>(json, *_options);
    ASSERT_EQ(rows.size(), 51u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(rows[i].id, i);
        EXPECT_EQ(rows[i].embedded.values, (std::vector<std::int32_t>{i, 7}));
        EXPECT_EQ(rows[i].name, "r" + std::to_string(i));
    }
}

// A long array is cut only between objects, never before the window's size, and white space around the
// comma stays out of both windows' ends.
TEST(JsonArrayWindowsTest, CutsBetweenObjectsOnly) {
    struct Case {
        std::string json;
        std::size_t windowBytes;
        bool isArray;
        std::vector<std::string> windows;
    };
    const Case cases[] = {
        {R"([{"a":1},{"b":2},{"c":3}])", 1, true, {R"({"a":1})", R"({"b":2})", R"({"c":3})"}},
        {R"([{"a":1},{"b":2},{"c":3}])", 9, true, {R"({"a":1},{"b":2})", R"({"c":3})"}},
        {R"([{"a":1},{"b":2},{"c":3}])", 100, true, {R"({"a":1},{"b":2},{"c":3})"}},
        {" \n[ {\"a\":1} ,\t{\"b\":2}\r\n]\t", 1, true, {R"( {"a":1})", "{\"b\":2}\r\n"}},
        // Between other values, or an object after a value that is not one, no cut is made.
        {"[1,2,{\"a\":1},3,{\"b\":2}]", 1, true, {"1,2,{\"a\":1},3,{\"b\":2}"}},
        {R"([{"a":[{"b":1}]}])", 1, true, {R"({"a":[{"b":1}]})"}},
        {"[]", 1, true, {""}},
        // A cut inside a string or a nested list is made all the same: that window's parse refuses it.
        {R"([{"a":"},{"},{"b":[{"c":1},{"d":2}]}])",
         1,
         true,
         {R"({"a":"})", R"({"})", R"({"b":[{"c":1})", R"({"d":2}]})"}},
        {R"({"a":1})", 1, false, {}},
        {"[{\"a\":1}", 1, false, {}},
        {"[", 1, false, {}},
        {"", 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        detail::JsonArrayWindows windows(c.json, c.windowBytes);
        EXPECT_EQ(windows.IsArray(), c.isArray);
        std::vector<std::string> seen;
        std::string_view window;
        while (windows.Next(window)) seen.emplace_back(window);
        EXPECT_EQ(seen, c.windows);
    }
}

// A long array read a window at a time gives the elements that reading it whole gives, or leaves the
// text to that reading (nullopt) where a window is refused or a value is left to MessagePack, so that
// FromJson then gives its value or its error.
TEST_F(JsonValueTest, ALongArrayReadInWindowsGivesWhatReadingItWholeGives) {
    const auto rows = [](const std::string& between, const std::string& last, int count = 3000) {
        std::string json = "[";
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            json += R"({"id":)" + n + R"(,"name":"row )" + n + R"(","tags":["a",")" + n + R"("],"child":[)" +
                    n + R"(,[1,2]],"counts":{"b":1,"a":)" + n + R"(},"embedded":"[)" + n +
                    R"(,7]","exact":)" + n + ".25" + R"(,"level":)" + n + "}";
            json += between;
        }
        return json + last + "]";
    };
    enum class Windowed { Value, Left, Either };
    struct Case {
        const char* what;
        std::string json;
        Windowed windowed;
    };
    const Case cases[] = {
        {"rows", rows(",", R"({"id":-1})"), Windowed::Value},
        {"white space", " \r\n" + rows(" ,\n\t", R"({"id":-1})") + "\n ", Windowed::Value},
        // A record held by value is not read from null in place.
        {"nulls among the rows", rows(",null,", "null"), Windowed::Left},
        {"a last row of the wrong kind", rows(",", R"({"id":"x"})"), Windowed::Left},
        {"a last row with a repeated key", rows(",", R"({"id":1,"id":2})"), Windowed::Left},
        {"a fault in the last row", rows(",", R"({"id":1,})"), Windowed::Left},
        {"a nesting past the limit", rows(",", R"({"zz":[[[[[[[[1]]]]]]]]})"), Windowed::Left},
        {"a text after the array", rows(",", "{}") + "x]", Windowed::Left},
        {"a short array", rows(",", "{}", 20), Windowed::Left},
        {"strings holding the cut", rows(R"(,{"name":"},{"},)", "{}"), Windowed::Either},
        {"lists of objects in the rows", rows(R"(,{"zz":[{"q":1},{"r":2}]},)", "{}"), Windowed::Either},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string whole = Direct<std::vector<Row>>(c.json);
        const std::optional<std::vector<Row>> windowed = FromJsonArrayInWindows<Row>(c.json, *_options);
        if (c.windowed == Windowed::Value) {
            ASSERT_TRUE(windowed.has_value());
            EXPECT_EQ(whole.rfind("error", 0), std::string::npos) << whole.substr(0, 200);
        }
        if (c.windowed == Windowed::Left) {
            EXPECT_FALSE(windowed.has_value());
        }
        if (windowed) {
            EXPECT_EQ(Hex(Serializer::Serialize(*windowed, *_options)), whole);
        }
    }
    // Held by pointer, a null row is read in place as no row.
    const std::string withNulls = rows(",null,", "null");
    const auto pointers = FromJsonArrayInWindows<std::shared_ptr<Row>>(withNulls, *_options);
    ASSERT_TRUE(pointers.has_value());
    EXPECT_EQ(Hex(Serializer::Serialize(*pointers, *_options)),
              Direct<std::vector<std::shared_ptr<Row>>>(withNulls));
    EXPECT_EQ(pointers->size(), 6001u);
    // The rows came through whole, a member read through another text included.
    const auto read = FromJsonArrayInWindows<Row>(rows(",", R"({"id":-1})"), *_options);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 3001u);
    EXPECT_EQ((*read)[2999].name, "row 2999");
    EXPECT_EQ((*read)[2999].embedded.values, (std::vector<std::int32_t>{2999, 7}));
    EXPECT_EQ((*read)[3000].id, -1);
}

}  // namespace
}  // namespace engine::codec
