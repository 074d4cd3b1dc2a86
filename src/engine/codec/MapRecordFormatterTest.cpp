/*
 * Checks the map formatter with GoogleTest, through what it writes, reads and refuses. The fixture
 * registers a formatter for each of two row types in one resolver and builds the options that the
 * tests pass to the serializer. Most inputs are JSON text turned into MessagePack first; inputs
 * that JSON cannot spell, such as nil or integer keys, are given as raw bytes. GoogleTest builds a
 * new fixture for each test, so the tests share no state and can run in any order.
 */
#include "engine/codec/MapRecordFormatter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/JsonConverter.h"
#include "engine/codec/TableResolver.h"
#include "engine/testing/ByteLiterals.h"

namespace engine::codec {
namespace {

using engine::testing::Hex;

struct ItemRow {
    std::int32_t id = 0;
    std::int32_t item_type = 0;
    std::int32_t item_number = 0;
};

// The nonzero default of limit_time lets a test tell a kept default from a member that was merely
// zeroed.
struct StageRow {
    std::int32_t id = 0;
    std::int32_t level = 0;
    std::vector<std::int32_t> file_ids;
    std::optional<std::string> resource_id;
    std::int32_t limit_time = 60;
};

class MapRecordFormatterTest : public ::testing::Test {
protected:
    MapRecordFormatterTest() {
        auto rows = std::make_shared<TableResolver>();
        rows->Add<ItemRow>(std::make_shared<const MapRecordFormatter<ItemRow>>(
            std::vector{Field("id", &ItemRow::id), Field("item_type", &ItemRow::item_type),
                        Field("item_number", &ItemRow::item_number)}));
        // These members have different C++ types, yet the braces must deduce a single element
        // type, so Field has to return the same type for each member of StageRow.
        rows->Add<StageRow>(std::make_shared<const MapRecordFormatter<StageRow>>(
            std::vector{Field("id", &StageRow::id), Field("level", &StageRow::level),
                        Field("file_ids", &StageRow::file_ids), Field("resource_id", &StageRow::resource_id),
                        Field("limit_time", &StageRow::limit_time)}));
        _options = std::make_shared<SerializerOptions>(rows);
    }

    template <class T>
    T FromJson(const std::string& json) const {
        return Serializer::Deserialize<T>(JsonConverter::ToMessagePack(json), *_options);
    }

    std::shared_ptr<SerializerOptions> _options;
};

TEST_F(MapRecordFormatterTest, WritesEveryKeyInMemberOrder) {
    // 0x83 opens a map of three entries. 0xa2 announces the two bytes of "id", 0xa9 the nine of
    // "item_type" and 0xab the eleven of "item_number", and each key is followed by its one-byte
    // value: 1, 4 and 2.
    const Bytes bytes = Serializer::Serialize(ItemRow{1, 4, 2}, *_options);
    EXPECT_EQ(bytes,
              Hex({0x83, 0xa2, 0x69, 0x64, 0x01, 0xa9, 0x69, 0x74, 0x65, 0x6d, 0x5f, 0x74, 0x79, 0x70, 0x65,
                   0x04, 0xab, 0x69, 0x74, 0x65, 0x6d, 0x5f, 0x6e, 0x75, 0x6d, 0x62, 0x65, 0x72, 0x02}));
    // Members at their defaults are written too: the empty list as [] and the absent string as
    // null.
    EXPECT_EQ(JsonConverter::ToJson(Serializer::Serialize(StageRow{}, *_options)),
              R"({"id":0,"level":0,"file_ids":[],"resource_id":null,"limit_time":60})");
}

TEST_F(MapRecordFormatterTest, ReadsKeysInAnyOrderSkippingUnknownOnes) {
    // Neither key stands at its member's index, so both entries miss the in-order match and go
    // through the key search.
    const StageRow row = FromJson<StageRow>(R"({"level":2,"id":9})");
    EXPECT_EQ(row.id, 9);
    EXPECT_EQ(row.level, 2);
    EXPECT_TRUE(row.file_ids.empty());
    EXPECT_EQ(row.resource_id, std::nullopt);
    EXPECT_EQ(row.limit_time, 60);  // a missing key keeps the constructor's default

    struct Case {
        const char* json;
        std::int32_t id;
        std::int32_t level;
    };
    // In turn: an unknown key with nested containers as its value, a repeated key whose later
    // value wins, keys that differ in case and so count as unknown, and an empty map.
    const Case cases[] = {
        {R"({"id":1,"extra":{"deep":[1,{"x":[]}]},"level":3})", 1, 3},
        {R"({"id":1,"id":2})", 2, 0},
        {R"({"ID":1,"Level":5})", 0, 0},
        {R"({})", 0, 0},
    };
    for (const Case& c : cases) {
        const StageRow r = FromJson<StageRow>(c.json);
        EXPECT_EQ(r.id, c.id) << c.json;
        EXPECT_EQ(r.level, c.level) << c.json;
    }

    const StageRow lists = FromJson<StageRow>(R"({"id":1,"file_ids":[11,12],"resource_id":"bg"})");
    EXPECT_EQ(lists.file_ids, (std::vector<std::int32_t>{11, 12}));
    EXPECT_EQ(lists.resource_id, "bg");
    // Null is accepted for a list, while the next test expects it to be refused for an integer.
    EXPECT_TRUE(FromJson<StageRow>(R"({"file_ids":null})").file_ids.empty());

    // A nil key names no member; its value is skipped.
    const Bytes nilKey = Hex({0x82, 0xc0, 0x91, 0x05, 0xa2, 'i', 'd', 0x07});
    // The nil key's value is 0x91 0x05, an array holding 5. It has to be skipped whole for the
    // reader to land on the "id" key and its 7.
    EXPECT_EQ(Serializer::Deserialize<StageRow>(nilKey, *_options).id, 7);

    // Where every key must be a string, a nil key is an error and the keys around it still read.
    const MapRecordFormatter<ItemRow> strict({Field("id", &ItemRow::id)}, NilKey::Reject);
    // A reader keeps only a view, so the bytes are named variables that outlive it; passing a
    // temporary Bytes does not compile.
    MessagePackReader nilFirst(nilKey);
    EXPECT_THROW(strict.Deserialize(nilFirst, *_options), DecodeError);
    const Bytes stringKeys = Hex({0x81, 0xa2, 'i', 'd', 0x07});
    MessagePackReader plain(stringKeys);
    EXPECT_EQ(strict.Deserialize(plain, *_options).id, 7);
}

TEST_F(MapRecordFormatterTest, StrictValueRulesMakeDecodingErrors) {
    // The integer cases include a whole-valued float and the first value past each end of the
    // 32-bit range. The last case shows that an error is still found after an unknown key has been
    // skipped.
    const char* bad[] = {
        R"({"id":"1"})",
        R"({"id":null})",
        R"({"id":5.0})",
        R"({"id":2147483648})",
        R"({"id":-2147483649})",
        R"({"id":true})",
        R"([1,2])",
        R"({"file_ids":[1,"x"]})",
        R"({"file_ids":{}})",
        R"({"resource_id":3})",
        R"({"extra":1,"id":[1]})",
    };
    for (const char* json : bad) EXPECT_THROW(FromJson<StageRow>(json), DecodeError) << json;
    EXPECT_EQ(FromJson<StageRow>(R"({"id":2147483647})").id, 2147483647);
    EXPECT_EQ(FromJson<StageRow>(R"({"id":-2147483648})").id, -2147483648);

    // One entry with the integer key 1: the default leniency covers nil keys and no other kind.
    const Bytes intKey = Hex({0x81, 0x01, 0x02});
    EXPECT_THROW(Serializer::Deserialize<StageRow>(intKey, *_options), DecodeError);

    // The id of 1 is decoded before "level" fails, but into the formatter's own record; the
    // exception leaves before the assignment to kept happens.
    StageRow kept;
    kept.id = 7;
    EXPECT_THROW(kept = FromJson<StageRow>(R"({"id":1,"level":"x"})"), DecodeError);
    EXPECT_EQ(kept.id, 7);
}

TEST_F(MapRecordFormatterTest, TablesOfRowsDecodeWholeOrNotAtAll) {
    using Table = std::vector<std::shared_ptr<const StageRow>>;
    const Table table = FromJson<Table>(R"([{"id":1}, null, {"id":3}])");
    // Has to stop the test on a mismatch, since the lines below index the table. The null row
    // keeps its place as a null pointer.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0]->id, 1);
    EXPECT_EQ(table[1], nullptr);
    EXPECT_EQ(table[2]->id, 3);
    EXPECT_THROW(FromJson<Table>(R"([{"id":1}, {"id":"2"}])"), DecodeError);
}

TEST(MapRecordFormatterSetupTest, KeysMustBePresentAndDistinct) {
    // The two fields name different members, so it is the repeated key alone that is refused.
    EXPECT_THROW(MapRecordFormatter<ItemRow>({Field("id", &ItemRow::id), Field("id", &ItemRow::item_type)}),
                 std::invalid_argument);
    EXPECT_THROW(MapRecordFormatter<ItemRow>({Field(&ItemRow::id)}), std::invalid_argument);
}

}  // namespace
}  // namespace engine::codec
