/*
 * Checks the path from the Serializer entry points through the resolver chain to a formatter, and
 * the bytes that the built-in formatters write and accept. Test formatters leave a visible mark, a
 * tag string or an unusual integer width, so the output itself shows which one served. Most chain
 * tests pass options of their own; calls without options depend on the process-wide default, which
 * one test replaces and then resets. Expected bytes are spelled out as MessagePack, so a change of
 * the stored form fails here even if reading and writing still agree.
 */
#include "engine/codec/Serializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/CompositeResolver.h"
#include "engine/codec/TableResolver.h"
#include "engine/testing/ByteLiterals.h"

namespace engine::codec {
namespace {

using engine::testing::Hex;

// No built-in formatter serves this type, so its result depends on the chain alone.
struct Token {
    std::string origin;
};
// Neither a resolver nor a built-in formatter knows this type, and its name has to appear in the
// error text.
struct Unregistered {};

// Writes the name of the resolver it came from, so a test can see which member of a chain served.
class TaggedFormatter final : public Formatter<Token> {
public:
    explicit TaggedFormatter(std::string tag) : _tag(std::move(tag)) {}
    void Serialize(MessagePackWriter& writer, const Token&, const SerializerOptions&) const override {
        writer.WriteString(_tag);
    }
    // Joins the tag found in the bytes with the reader's own, so the result tells who wrote and
    // who read.
    Token Deserialize(MessagePackReader& reader, const SerializerOptions&) const override {
        return {reader.ReadString() + " via " + _tag};
    }

private:
    std::string _tag;
};

// Counts into a different width than the built-in int formatter, to show that the chain comes first.
class FixedWidthIntFormatter final : public Formatter<std::int32_t> {
public:
    // Emits the 0xd2 marker and four bytes, highest first, whatever the value: 1 becomes d2 00 00
    // 00 01, where the built-in formatter writes the single byte 01.
    void Serialize(MessagePackWriter& writer, const std::int32_t& value,
                   const SerializerOptions&) const override {
        writer.WriteRaw(
            Hex({0xd2, (value >> 24) & 0xff, (value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff}));
    }
    std::int32_t Deserialize(MessagePackReader& reader, const SerializerOptions&) const override {
        return reader.ReadInt32();
    }
};

// Each call makes a separate resolver that knows Token alone, with the tag passed on to the
// formatter's constructor.
std::shared_ptr<TableResolver> TaggedResolver(const std::string& tag) {
    auto resolver = std::make_shared<TableResolver>();
    resolver->Add<Token, TaggedFormatter>(tag);
    return resolver;
}

// The order of the members is the order in which they are asked.
SerializerOptions Chain(std::vector<std::shared_ptr<const Resolver>> members) {
    return SerializerOptions(std::make_shared<CompositeResolver>(std::move(members)));
}

TEST(SerializerTest, FirstResolverThatKnowsATypeWins) {
    const auto saves = TaggedResolver("saves");
    const auto masters = TaggedResolver("masters");
    const auto empty = std::make_shared<TableResolver>();

    EXPECT_EQ(Serializer::Serialize(Token{}, Chain({saves, masters})),
              MessagePackWriter::EncodeString("saves"));
    EXPECT_EQ(Serializer::Serialize(Token{}, Chain({masters, saves})),
              MessagePackWriter::EncodeString("masters"));
    // A resolver that does not know the type answers null, which passes the question on to the
    // next one.
    EXPECT_EQ(Serializer::Serialize(Token{}, Chain({empty, masters})),
              MessagePackWriter::EncodeString("masters"));

    // Nested values follow the same chain: the elements of a built-in list come from it too.
    const SerializerOptions options = Chain({empty, saves, masters});
    const Bytes list = Serializer::Serialize(std::vector<Token>(2), options);
    const auto read = Serializer::Deserialize<std::vector<Token>>(list, options);
    ASSERT_EQ(read.size(), 2u);
    // The first "saves" was stored in the bytes, the second was added by the formatter that read
    // them.
    EXPECT_EQ(read[1].origin, "saves via saves");
}

TEST(SerializerTest, EveryRequestGetsTheSameFormatterObject) {
    const auto saves = TaggedResolver("saves");
    const SerializerOptions options = Chain({std::make_shared<TableResolver>(), saves});
    const Formatter<Token>* first = &GetFormatter<Token>(options);
    // The first call walked the chain; this one is answered from what the options remembered, and
    // the address must not change.
    EXPECT_EQ(first, &GetFormatter<Token>(options));
    EXPECT_EQ(first, saves->GetFormatter(typeid(Token)));
    // The chain knows no vector, so this covers the built-in fallback, which must be one lasting
    // object as well.
    EXPECT_EQ(&GetFormatter<std::vector<int>>(options), &GetFormatter<std::vector<int>>(options));
}

TEST(SerializerTest, ATypeNothingServesIsAClearError) {
    const SerializerOptions options = Chain({TaggedResolver("saves")});
    try {
        Serializer::Serialize(Unregistered{}, options);
        // Reached only if nothing was thrown; otherwise control is already in the handler.
        FAIL() << "an unregistered type was serialized";
    } catch (const FormatterNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("Unregistered"), std::string::npos) << e.what();
    }
    // A built-in list of an unknown element type fails the same way, once it needs the element.
    EXPECT_THROW(Serializer::Serialize(std::vector<Unregistered>(1), options), FormatterNotFoundError);
    // 0x90 is an empty array and not nil, so the pointer has a value to read and needs the missing
    // formatter.
    EXPECT_THROW(Serializer::Deserialize<std::shared_ptr<Unregistered>>(Hex({0x90}), options),
                 FormatterNotFoundError);

    TableResolver table;
    table.Add<Token, TaggedFormatter>("one");
    // A second formatter for the same type is refused instead of replacing the first. The extra
    // parentheses keep the comma between the template arguments from splitting the macro's
    // argument.
    EXPECT_THROW((table.Add<Token, TaggedFormatter>("two")), std::logic_error);
}

TEST(SerializerTest, AResolverOverridesABuiltInFormatter) {
    auto ints = std::make_shared<TableResolver>();
    ints->Add<std::int32_t, FixedWidthIntFormatter>();
    const SerializerOptions options = Chain({ints});
    EXPECT_EQ(Serializer::Serialize(std::int32_t{1}, options), Hex({0xd2, 0, 0, 0, 1}));
    // After the list header 0x91 the element has the five-byte form, so the built-in list asks the
    // chain for its elements.
    EXPECT_EQ(Serializer::Serialize(std::vector<std::int32_t>{1}, options), Hex({0x91, 0xd2, 0, 0, 0, 1}));
    // The override is tied to the exact type: a 64-bit integer still gets the built-in short form.
    EXPECT_EQ(Serializer::Serialize(std::int64_t{1}, options), Hex({0x01}));
}

TEST(SerializerTest, DefaultOptionsServeCallsWithoutOptionsUntilReset) {
    // Relies on the start-up default, whose chain is empty, so this test must not follow one that
    // leaves a default installed.
    EXPECT_THROW(Serializer::Serialize(Token{}), FormatterNotFoundError);
    SerializerOptions::SetDefault(std::make_shared<SerializerOptions>(std::make_shared<CompositeResolver>(
        std::vector<std::shared_ptr<const Resolver>>{TaggedResolver("app")})));
    EXPECT_EQ(Serializer::Serialize(Token{}), MessagePackWriter::EncodeString("app"));
    EXPECT_EQ(Serializer::Deserialize<Token>(MessagePackWriter::EncodeString("x")).origin, "x via app");
    // The default is shared by the whole process, and later tests that pass no options expect the
    // start-up state.
    SerializerOptions::ResetDefault();
    EXPECT_THROW(Serializer::Serialize(Token{}), FormatterNotFoundError);
}

enum class Kind : std::int32_t { Ruby = 1, DecoProduction = 10 };

TEST(SerializerTest, BuiltInFormattersWriteTheirExpectedForms) {
    // Absent and empty stay distinct: nil is 0xc0, while an empty string is 0xa0.
    EXPECT_EQ(Serializer::Serialize(std::optional<std::string>()), Hex({0xc0}));
    EXPECT_EQ(Serializer::Serialize(std::optional<std::string>("")), Hex({0xa0}));
    EXPECT_EQ(Serializer::Serialize(std::shared_ptr<std::int32_t>()), Hex({0xc0}));
    // 200 is above 127, the largest value that fits in a single byte, so it takes the marker 0xcc
    // and one more byte.
    EXPECT_EQ(Serializer::Serialize(std::make_shared<const std::int32_t>(200)), Hex({0xcc, 0xc8}));
    EXPECT_EQ(Serializer::Serialize(std::vector<std::string>{"a", "b"}), Hex({0x92, 0xa1, 'a', 0xa1, 'b'}));
    // 0x82 opens a map of two pairs. Key 7 comes before 3 because insertion order is kept, and -1
    // is the single byte 0xff.
    EXPECT_EQ(Serializer::Serialize(OrderedMap<int, int>{{7, 1}, {3, -1}}),
              Hex({0x82, 0x07, 0x01, 0x03, 0xff}));
    EXPECT_EQ(Serializer::Serialize(Kind::DecoProduction), Hex({0x0a}));
    EXPECT_EQ(Serializer::Serialize(Bytes{1, 2}), Hex({0xc4, 0x02, 0x01, 0x02}));
    EXPECT_EQ(Serializer::Serialize(1.5f), Hex({0xca, 0x3f, 0xc0, 0, 0}));
    EXPECT_EQ(Serializer::Serialize(true), Hex({0xc3}));
}

TEST(SerializerTest, BuiltInFormattersReadBackWhatTheyWrite) {
    EXPECT_EQ(Serializer::Deserialize<std::optional<std::string>>(Hex({0xc0})), std::nullopt);
    EXPECT_EQ(Serializer::Deserialize<std::optional<std::string>>(Hex({0xa0})), std::string());
    EXPECT_EQ(Serializer::Deserialize<std::shared_ptr<const std::int32_t>>(Hex({0xc0})), nullptr);
    // 0xd0 marks a signed byte, and 0x9c is 156 - 256 = -100.
    EXPECT_EQ(*Serializer::Deserialize<std::shared_ptr<std::int32_t>>(Hex({0xd0, 0x9c})), -100);
    EXPECT_EQ(Serializer::Deserialize<Kind>(Hex({0x01})), Kind::Ruby);
    // An integer is accepted where a float is expected; the reverse is refused, as the test of bad
    // bytes shows.
    EXPECT_EQ(Serializer::Deserialize<float>(Hex({0x05})), 5.0f);

    // Types without a null state read nil as empty.
    EXPECT_TRUE(Serializer::Deserialize<std::vector<int>>(Hex({0xc0})).empty());
    EXPECT_TRUE((Serializer::Deserialize<OrderedMap<int, int>>(Hex({0xc0})).empty()));
    EXPECT_EQ(Serializer::Deserialize<std::string>(Hex({0xc0})), "");

    // A map read with a repeated key keeps the first position and the later value.
    const auto map =
        Serializer::Deserialize<OrderedMap<int, int>>(Hex({0x83, 0x07, 0x01, 0x03, 0x02, 0x07, 0x05}));
    // The bytes hold three pairs, 7:1, 3:2 and 7:5, of which two entries remain.
    EXPECT_EQ(map, (OrderedMap<int, int>{{7, 5}, {3, 2}}));

    // Combines an absent string inside a list, an empty list and keys out of sorted order; map
    // equality also checks that "b" stays first.
    const OrderedMap<std::string, std::vector<std::optional<std::string>>> nested{{"b", {"x", std::nullopt}},
                                                                                  {"a", {}}};
    EXPECT_EQ((Serializer::Deserialize<OrderedMap<std::string, std::vector<std::optional<std::string>>>>(
                  Serializer::Serialize(nested))),
              nested);
}

TEST(SerializerTest, WholeBufferReadsRejectBadAndLeftoverBytes) {
    // Each case breaks one rule for an int32. The float is exactly 5.0 and still refused, and
    // 0x80000000 is 2147483648, one above the largest int32.
    const std::pair<const char*, Bytes> cases[] = {
        {"left over byte", Hex({0x01, 0x02})},       {"float as int", Hex({0xca, 0x40, 0xa0, 0, 0})},
        {"string as int", Hex({0xa1, '5'})},         {"nil as int", Hex({0xc0})},
        {"above int32", Hex({0xce, 0x80, 0, 0, 0})}, {"empty", Bytes{}},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_THROW(Serializer::Deserialize<std::int32_t>(bytes), DecodeError) << name;
    // A list header claiming four billion elements fails before reserving for them.
    EXPECT_THROW(Serializer::Deserialize<std::vector<std::string>>(Hex({0xdd, 0xff, 0xff, 0xff, 0xff, 0xa0})),
                 DecodeError);
    // The same check for a map: the header claims 4294967295 pairs and one follows.
    EXPECT_THROW(
        (Serializer::Deserialize<OrderedMap<int, int>>(Hex({0xdf, 0xff, 0xff, 0xff, 0xff, 0x01, 0x01}))),
        DecodeError);
}

TEST(SerializerTest, NestedContainersStopAtTheDepthLimit) {
    using Deep = std::vector<std::vector<std::vector<int>>>;
    // The table is empty, so the built-in list formatters serve and only the limit of 2 matters.
    const SerializerOptions shallow(std::make_shared<TableResolver>(), 2);
    EXPECT_THROW(Serializer::Deserialize<Deep>(Hex({0x91, 0x91, 0x91, 0x01}), shallow), DecodeError);
    const SerializerOptions enough(std::make_shared<TableResolver>(), 3);
    // The same bytes open three lists, one inside the other, which is exactly the limit; the
    // integer inside adds no level.
    EXPECT_EQ(Serializer::Deserialize<Deep>(Hex({0x91, 0x91, 0x91, 0x01}), enough), (Deep{{{1}}}));
}

}  // namespace
}  // namespace engine::codec
