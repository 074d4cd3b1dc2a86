/*
 * These tests pin down the order, the arithmetic limits and the saved bytes of the counts. The
 * plain tests build maps through AddCount and compare them as vectors of pairs, so a change of
 * order fails as surely as a wrong number. The form tests run under the store fixture and send
 * counts through the serializer in both directions, including odd inputs that a save might hold.
 */
#include "store/ItemCount.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "engine/testing/ByteLiterals.h"
#include "store/StoreFixture.h"

namespace {

using engine::codec::JsonConverter;
using engine::codec::Serializer;
using engine::testing::Hex;

// Copying into a vector makes the comparison depend on iteration order, whatever equality the map
// itself uses.
std::vector<std::pair<std::int32_t, std::int32_t>> Entries(const ItemCount::Map& map) {
    return {map.begin(), map.end()};
}

std::vector<std::pair<std::string, std::int32_t>> Entries(const ItemCount::StrMap& map) {
    return {map.begin(), map.end()};
}

// Entries go in through AddCount in list order, so a repeated id would be summed at its first
// place.
ItemCount Counts(std::initializer_list<std::pair<std::int32_t, std::int32_t>> entries) {
    ItemCount count;
    for (const auto& [id, n] : entries) count.AddCount(id, n);
    return count;
}

TEST(ItemCountTest, CountsKeepFirstInsertionOrderThroughEveryOperation) {
    ItemCount count;
    EXPECT_EQ(count.GetCount(9), 0);
    count.AddCount(9, 2);
    count.AddCount(4, 0);   // a zero entry is still an entry
    count.Consume(12, 5);   // an absent id goes negative
    count.AddCount(9, -2);  // back to 0, not removed
    // Taking away -3 adds 3: the zero entry for id 4 becomes 3 and stays second.
    count.Consume(4, -3);
    EXPECT_EQ(Entries(count.Contents()),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{9, 0}, {4, 3}, {12, -5}}));
    EXPECT_EQ(count.GetCount(12), -5);
    EXPECT_EQ(count.ToString(), "9:0,4:3,12:-5");
    EXPECT_EQ(Entries(count.ToStrDictionary()),
              (std::vector<std::pair<std::string, std::int32_t>>{{"9", 0}, {"4", 3}, {"12", -5}}));

    count.Clear();
    EXPECT_EQ(count.ToString(), "");
    // After Clear the order starts afresh: 7 comes before 3 because it was added first.
    count.AddCount(7, 1);
    count.AddCount(3, 2);
    EXPECT_EQ(count.ToString(), "7:1,3:2");
}

TEST(ItemCountTest, MergeListsThisMapsIdsFirstThenTheNewOnesAndChangesNeither) {
    const ItemCount base = Counts({{5, 10}, {1, 4}});
    const ItemCount diff = Counts({{8, 2}, {1, -1}, {3, 0}});
    EXPECT_EQ(Entries(base.MergeDictionary(diff)),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{5, 10}, {1, 3}, {8, 2}, {3, 0}}));
    EXPECT_EQ(Entries(base.MergeStrDictionary(diff)),
              (std::vector<std::pair<std::string, std::int32_t>>{{"5", 10}, {"1", 3}, {"8", 2}, {"3", 0}}));
    EXPECT_EQ(base, Counts({{5, 10}, {1, 4}}));
    EXPECT_EQ(diff, Counts({{8, 2}, {1, -1}, {3, 0}}));
    // An empty map on either side must leave the other's entries and order as they are.
    EXPECT_EQ(base.MergeDictionary(ItemCount{}), base.Contents());
    EXPECT_EQ(Entries(ItemCount{}.MergeDictionary(diff)), Entries(diff.Contents()));
}

TEST(ItemCountTest, CountsStopAtTheIntegerLimitsInsteadOfOverflowing) {
    ItemCount count;
    count.AddCount(1, INT_MAX);
    count.AddCount(1, 1);
    // 0 minus INT_MIN is 2147483648, one above the largest value, so the count stops at INT_MAX.
    count.Consume(2, INT_MIN);
    count.Consume(3, INT_MAX);
    // The count stands at -2147483647 here; two less would be below INT_MIN, so it stops there.
    count.Consume(3, 2);
    count.AddCount(4, INT_MIN);
    // This sum fits: INT_MIN plus INT_MAX is -1, which shows that touching a limit does not block
    // later changes.
    count.AddCount(4, INT_MAX);
    EXPECT_EQ(count.GetCount(1), INT_MAX);
    EXPECT_EQ(count.GetCount(2), INT_MAX);
    EXPECT_EQ(count.GetCount(3), INT_MIN);
    EXPECT_EQ(count.GetCount(4), -1);
    // A merge must saturate like AddCount does: id 4 goes from -1 towards INT_MIN - 1 and stops at
    // INT_MIN.
    const ItemCount::Map merged = count.MergeDictionary(Counts({{1, 1}, {3, -1}, {4, INT_MIN}}));
    EXPECT_EQ(merged.at(1), INT_MAX);
    EXPECT_EQ(merged.at(3), INT_MIN);
    EXPECT_EQ(merged.at(4), INT_MIN);
}

class ItemCountFormTest : public store_testing::StoreFixture {};

TEST_F(ItemCountFormTest, SavedFormIsAOneElementArrayHoldingTheMapInOrder) {
    const ItemCount count = Counts({{300, 2}, {7, -1}, {70000, 0}});
    // The ids take the shortest MessagePack form for their size: 300 needs two bytes after its
    // marker, 70000 four, and 7 none.
    EXPECT_EQ(Serializer::Serialize(count),
              Hex({0x91, 0x83, 0xcd, 0x01, 0x2c, 0x02, 0x07, 0xff, 0xce, 0x00, 0x01, 0x11, 0x70, 0x00}));
    const ItemCount read = Serializer::Deserialize<ItemCount>(Serializer::Serialize(count));
    EXPECT_EQ(read, count);
    EXPECT_EQ(read.ToString(), "300:2,7:-1,70000:0");
    // A null pointer is written as nil, not as an array with an empty map.
    EXPECT_EQ(Serializer::Serialize(std::shared_ptr<ItemCount>()), Hex({0xc0}));
}

TEST_F(ItemCountFormTest, ReadingTakesTheFirstElementOnly) {
    const struct {
        const char* stored;
        engine::codec::Bytes bytes;
        const char* expected;
    } cases[] = {
        {"[{5: 1}]", Hex({0x91, 0x81, 0x05, 0x01}), "5:1"},
        {"[{5: 1, 2: 3}, {9: 9}, [1, 2], \"later\"]",
         Hex({0x94, 0x82, 0x05, 0x01, 0x02, 0x03, 0x81, 0x09, 0x09, 0x92, 0x01, 0x02, 0xa5, 'l', 'a', 't',
              'e', 'r'}),
         "5:1,2:3"},
        {"[]", Hex({0x90}), ""},
        {"[nil]", Hex({0x91, 0xc0}), ""},
        {"[{5: 1, 2: 3, 5: 4}]", Hex({0x91, 0x83, 0x05, 0x01, 0x02, 0x03, 0x05, 0x04}), "5:4,2:3"},
    };
    // In the last case id 5 comes twice: the later value 4 replaces 1 instead of adding to it, and
    // the id keeps its first place.
    for (const auto& c : cases)
        EXPECT_EQ(Serializer::Deserialize<ItemCount>(c.bytes).ToString(), c.expected) << c.stored;
    // Through a shared pointer, a nil in place of the whole array gives null, not an empty record.
    EXPECT_EQ(Serializer::Deserialize<std::shared_ptr<ItemCount>>(Hex({0xc0})), nullptr);
    // Ids are integers: a text key is a decoding error.
    EXPECT_THROW(Serializer::Deserialize<ItemCount>(JsonConverter::ToMessagePack("[{\"5\": 1}]")),
                 engine::codec::DecodeError);
}

}  // namespace
