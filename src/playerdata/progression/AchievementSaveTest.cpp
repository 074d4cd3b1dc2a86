/*
 * Checks the counters at their edges: ids never counted, the cap, sums beyond 32 bits and sums per
 * primary key. Counts near the cap are decoded from stored bytes, since reaching them by
 * increments would take about two billion calls.
 */
#include "playerdata/progression/AchievementSave.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/testing/ByteLiterals.h"
#include "playerdata/testing/SaveRecordFixture.h"

namespace {

using engine::testing::Hex;
using Data = AchievementSave::AchievementData;

class AchievementSaveTest : public playerdata::testing::SaveRecordFixture {};

TEST_F(AchievementSaveTest, CountsStartAtOneAndStopAtTheCap) {
    Data data;
    EXPECT_EQ(data.GetCount(3), 0);
    data.IncrementCount(3);
    data.IncrementCount(3);
    EXPECT_EQ(data.GetCount(3), 2);

    // {3: 1,999,999,998, 4: 2,147,483,647} as stored
    Data high =
        Read<Data>(Hex({0x91, 0x82, 0x03, 0xce, 0x77, 0x35, 0x93, 0xfe, 0x04, 0xce, 0x7f, 0xff, 0xff, 0xff}));
    // Goes from one below the cap to the cap; the second increment must then change nothing.
    high.IncrementCount(3);
    EXPECT_EQ(high.GetCount(3), Data::_max);
    high.IncrementCount(3);
    EXPECT_EQ(high.GetCount(3), Data::_max);
    high.IncrementCount(4);  // a count stored above the cap comes back to it, without overflowing
    EXPECT_EQ(high.GetCount(4), Data::_max);
    EXPECT_EQ(high.GetSum(), std::numeric_limits<int32_t>::max());  // a sum past 32 bits holds at the limit
    high.Clear(4);
    // Only id 3 is left, so the sum is its capped count.
    EXPECT_EQ(high.GetSum(), Data::_max);
    EXPECT_EQ(Data{}.GetSum(), 0);
}

TEST_F(AchievementSaveTest, ADictionaryCountsPairsAndSumsAPrimaryKey) {
    AchievementSave::AchievementDictionary clears;
    clears.IncrementCount(12, 3);
    clears.IncrementCount(12, 3);
    clears.IncrementCount(12, 5);
    clears.IncrementCount(13, 3);
    EXPECT_EQ(clears.GetCount(12, 3), 2);
    EXPECT_EQ(clears.GetCount(14, 3), 0);
    // Two clears under (12, 3) and one under (12, 5); the one under 13 stays out.
    EXPECT_EQ(clears.GetSum(12), 3);
    EXPECT_EQ(clears.GetSum(99), 0);
    clears.Clear();
    EXPECT_EQ(clears.GetSum(12), 0);
}

}  // namespace
