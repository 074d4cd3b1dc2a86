/*
 * Walks the daily spot record through free, video and paid openings and the clears that end them.
 * Times are passed in as plain numbers, so no test waits for a clock; only the midnight test
 * depends on a time zone. One test loads records from their saved form to start from counts that
 * ordinary play would not reach.
 */
#include "playerdata/progression/DailySpotSave.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/time/DateTime.h"
#include "app/time/DateUtil.h"
#include "engine/testing/EngineFixture.h"
#include "playerdata/testing/SaveRecordFixture.h"

namespace {

class DailySpotSaveTest : public engine::testing::EngineFixture {};

// 2024-01-03 15:00 in Tokyo, and the Unix time of the next Tokyo midnight.
constexpr int64_t Afternoon = 1704261600;
// 32,400 seconds, or nine hours, after the afternoon time.
constexpr int64_t NextMidnight = 1704294000;

TEST_F(DailySpotSaveTest, TheFreePlayOpensOncePerLocalDayWithTheVideoPlay) {
    // Set before the reset, which works out the next midnight in local time.
    UseTimeZone("Asia/Tokyo");
    DailySpotSave day;
    EXPECT_TRUE(day.ResetFreePlay(40, Afternoon));  // a new record (-1) opens it at once
    EXPECT_TRUE(day.IsActive(40));
    EXPECT_TRUE(day.CanPlayByAds());
    EXPECT_EQ(day.PlayCount(), 0);
    EXPECT_EQ(day.NextFreeTime(), NextMidnight);

    day.SpotClear(40);
    // The due time itself is refused and one second later is accepted, since the comparison is
    // strict.
    EXPECT_FALSE(day.ResetFreePlay(40, NextMidnight));  // not before the midnight has passed
    EXPECT_FALSE(day.IsActive(40));
    EXPECT_EQ(day.PlayCount(), 1);
    EXPECT_TRUE(day.ResetFreePlay(40, NextMidnight + 1));
    EXPECT_EQ(day.PlayCount(), 0);
}

class DailySpotSaveFormTest : public playerdata::testing::SaveRecordFixture {};

// The fifth stored element is the play count. At the largest value a clear leaves it unchanged; at
// the smallest it adds 1 as usual.
TEST_F(DailySpotSaveFormTest, APlayCountAtEitherEndOfItsRangeCountsWithoutOverflowing) {
    const struct {
        const char* stored;
        int32_t afterAClear;
    } cases[] = {
        {"[0, true, 40, 0, 2147483647, false]", std::numeric_limits<int32_t>::max()},
        {"[0, true, 40, 0, -2147483648, false]", std::numeric_limits<int32_t>::min() + 1},
    };
    for (const auto& c : cases) {
        auto day = FromJson<DailySpotSave>(c.stored);
        day.SpotClear(40);
        EXPECT_EQ(day.PlayCount(), c.afterAClear) << c.stored;
    }
}

TEST_F(DailySpotSaveTest, AVideoPlayIsTakenOnceAndOnlyTheOpenSpotsClearsCount) {
    DailySpotSave day;
    day.ActiveByAd(40);
    EXPECT_FALSE(day.IsActive(40));  // no video play on a new record
    // Time 0 is already later than the initial -1, so this opens the free play and grants the
    // video play.
    day.ResetFreePlay(40, 0);
    day.SpotClear(40);
    // The clear closed the play but left the video play unused, so it can reopen the same spot.
    day.ActiveByAd(40);
    EXPECT_TRUE(day.IsActive(40));
    EXPECT_FALSE(day.CanPlayByAds());

    const DailySpotSave before = day;
    day.SpotClear(41);
    EXPECT_EQ(day, before);  // another spot changes nothing
    EXPECT_FALSE(day.IsActive(41));
}

TEST_F(DailySpotSaveTest, APaidOpeningTheDeviceMissedIsResumedWhenNoPlayIsOpen) {
    DailySpotSave day;
    EXPECT_TRUE(day.ResumePaidToken(40, 500));
    EXPECT_TRUE(day.IsActive(40));
    EXPECT_EQ(day.LastPaidAt(), 500);
    // 600 is later than the recorded 500, so only the open play stands in the way.
    EXPECT_FALSE(day.ResumePaidToken(40, 600));  // a play is open
    day.SpotClear(40);
    EXPECT_FALSE(day.ResumePaidToken(40, 500));  // not later than the last one recorded
    EXPECT_FALSE(day.IsActive(40));
    EXPECT_TRUE(day.ResumePaidToken(40, 501));
}

TEST_F(DailySpotSaveTest, ThreeClearsReachTheLimitWhateverThePlayKind) {
    DailySpotSave day;
    day.ResetFreePlay(40, 0);
    day.SpotClear(40);
    day.ActiveByAd(40);
    day.SpotClear(40);
    day.ActivatePaidToken(40, 10);
    // The free and video clears make 2; the paid play is open but counts only once it is cleared.
    EXPECT_FALSE(day.IsDailyPlayLimit());
    day.SpotClear(40);
    EXPECT_TRUE(day.IsDailyPlayLimit());
    day.ActivatePaidToken(40, 11);  // a play opened past the limit does not lift it
    // Takes the count to 4, which must still read as at the limit.
    day.SpotClear(40);
    EXPECT_TRUE(day.IsDailyPlayLimit());
}

}  // namespace
