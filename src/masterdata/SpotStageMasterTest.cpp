/*
 * Pins down how a keyed row is decoded and encoded, with SpotStageMaster as the sample because it
 * has both integer and list columns. Each test passes JSON text through the fixture's FromJson
 * into a shared pointer to a row, and some write it back with ToJson. Together they cover column
 * order, defaults, key matching, strict value kinds and null.
 */
#include "masterdata/SpotStageMaster.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/codec/CodecError.h"
#include "masterdata/testing/MasterRowFixture.h"

namespace {

using Row = std::shared_ptr<const SpotStageMaster>;
using engine::codec::DecodeError;

class SpotStageMasterTest : public masterdata::testing::MasterRowFixture {};

TEST_F(SpotStageMasterTest, DecodesEveryColumnAndWritesThemBackInColumnOrder) {
    const std::string json =
        R"({"id":1,"spot_id":2,"level":1,"file_ids":[11,12],"clear_exp":30,"limit_time":120,)"
        R"("target_count":8,"required_play_count":3,"required_item_id":5,"required_count":1,)"
        R"("drop_group_id":7,"treasure_drop_rate":10,"treasure_group_id":4})";
    const Row row = FromJson<Row>(json);
    // Stops the test on a null pointer, since the checks below dereference the row.
    ASSERT_TRUE(row);
    EXPECT_EQ(row->id, 1);
    EXPECT_EQ(row->spot_id, 2);
    EXPECT_EQ(row->level, 1);
    EXPECT_EQ(row->file_ids, (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(row->clear_exp, 30);
    EXPECT_EQ(row->limit_time, 120);
    EXPECT_EQ(row->target_count, 8);
    EXPECT_EQ(row->required_play_count, 3);
    EXPECT_EQ(row->required_item_id, 5);
    EXPECT_EQ(row->required_count, 1);
    EXPECT_EQ(row->drop_group_id, 7);
    EXPECT_EQ(row->treasure_drop_rate, 10);
    EXPECT_EQ(row->treasure_group_id, 4);
    // Comparing the full text checks the key order too, because the input is already in column
    // order.
    EXPECT_EQ(ToJson(row), json);
}

TEST_F(SpotStageMasterTest, KeysInAnyOrderAndMissingKeysKeepDefaults) {
    // level comes before id here, the reverse of column order, and the other eleven columns are
    // left out.
    const Row row = FromJson<Row>(R"({"level":2,"id":9})");
    EXPECT_EQ(row->id, 9);
    EXPECT_EQ(row->level, 2);
    EXPECT_EQ(row->spot_id, 0);
    EXPECT_EQ(row->treasure_group_id, 0);
    EXPECT_TRUE(row->file_ids.empty());
    // The list is never null once decoded, so it is written back as an empty array.
    EXPECT_EQ(ToJson(FromJson<Row>(R"({"id":1,"file_ids":null})")),
              R"({"id":1,"spot_id":0,"level":0,"file_ids":[],"clear_exp":0,"limit_time":0,"target_count":0,)"
              R"("required_play_count":0,"required_item_id":0,"required_count":0,"drop_group_id":0,)"
              R"("treasure_drop_rate":0,"treasure_group_id":0})");
}

TEST_F(SpotStageMasterTest, KeyMatchingCases) {
    // A case whose JSON sets no level expects 0, the member's default.
    struct Case {
        const char* json;
        int32_t id;
        int32_t level;
    };
    const Case cases[] = {
        {R"({"id":3,"level":4,"extra":{"deep":[1,{"x":[2,3]}],"s":"t"}})", 3, 4},  // unknown, nested: skipped
        {R"({"id":1,"id":2})", 2, 0},                                              // the later value wins
        {R"({"ID":1,"Level":5})", 0, 0},                                           // case-sensitive
        {R"({"id":-2147483648,"level":2147483647})", -2147483648, 2147483647},     // the 32-bit range
    };
    for (const Case& c : cases) {
        // Adds the JSON text to a failure message, which shows which case of the loop failed.
        SCOPED_TRACE(c.json);
        const Row row = FromJson<Row>(c.json);
        EXPECT_EQ(row->id, c.id);
        EXPECT_EQ(row->level, c.level);
    }
}

TEST_F(SpotStageMasterTest, ValuesOfTheWrongKindAreDecodingErrors) {
    // The two large ids lie one step outside the 32-bit range: 2147483648 is the maximum plus 1
    // and -2147483649 the minimum minus 1. 5.0 is refused although its value is whole. null is an
    // error for an integer column, unlike for file_ids. [1,2] and 7 fail because the row itself
    // must be a map.
    const char* cases[] = {
        R"({"id":"1"})",           R"({"id":null})",        R"({"id":5.0})", R"({"id":2147483648})",
        R"({"id":-2147483649})",   R"({"id":true})",        R"([1,2])",      R"({"file_ids":[1,"2"]})",
        R"({"file_ids":{"a":1}})", R"({"file_ids":[1.5]})", R"(7)",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        EXPECT_THROW(FromJson<Row>(json), DecodeError);
    }
}

// A null in place of the whole row is valid and becomes an empty pointer, which is written as null
// again.
TEST_F(SpotStageMasterTest, NilIsNoRow) {
    EXPECT_EQ(FromJson<Row>("null"), nullptr);
    EXPECT_EQ(ToJson(Row()), "null");
}

}  // namespace
