/*
 * Checks how challenge sets are drawn, renewed and counted, using small hand-made master tables, a
 * clock the tests set and seeded random numbers. Sets come about in two ways: a refresh draws them
 * into a fresh record, or JSON in the saved array form supplies slots with chosen progress. The
 * tables have to be filled before either is used, since the code under test looks its rows up on
 * each call.
 */
#include "playerdata/progression/ChallengeDailySave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/time/DateUtil.h"
#include "engine/platform/Random.h"
#include "playerdata/puzzle/SpotSave.h"
#include "playerdata/testing/SaveRecordFixture.h"

namespace {

using Nimbel::DateTime;
using Nimbel::DateTimeKind;

// The rows hold the interval as a plain number, so these constants have to agree with the values
// of ChallengeIntervalType.
constexpr int32_t Daily = 1;
constexpr int32_t Weekly = 2;

// Takes the columns that drawing and counting depend on and fills the others with 0. The arguments
// are positional, so a change to the row's constructor has to be followed here.
ChallengeMaster Row(int32_t id, int32_t interval, int32_t group, int32_t type, int32_t targetId = 0,
                    int32_t targetCount = 1) {
    return ChallengeMaster(id, interval, 0, group, 0, type, targetId, targetCount, 0, 0, 0, 0, 0);
}

// An openDay of 1 makes the spot an everyday one, which a puzzle-clear slot may ask for; another
// value keeps it out of the draw.
SpotMaster Spot(int32_t id, int32_t openDay) {
    return SpotMaster(id, 1, 0, 0, openDay, 0, 0, 0, 0);
}

class ChallengeDailySaveTest : public playerdata::testing::SaveRecordFixture {
protected:
    // Device clock at a local wall time of the test's time zone.
    void At(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute = 0) {
        // The wall time is converted with the zone in force at this moment, so a test that picks
        // its own zone must call UseTimeZone before At.
        const int64_t unix = Nimbel::DateUtil::UnixTimeFromDate(
            DateTime(year, month, day, hour, minute, 0, DateTimeKind::Local));
        Clock().SetUtcNow(engine::SystemTime(std::chrono::seconds(unix)));
    }
    static int64_t LocalMidnight(int32_t year, int32_t month, int32_t day) {
        return Nimbel::DateUtil::UnixTimeFromDate(DateTime(year, month, day, 0, 0, 0, DateTimeKind::Local));
    }
    static std::vector<int32_t> Sources(const std::vector<ChallengeDailyProgress>& slots) {
        std::vector<int32_t> ids;
        for (const auto& slot : slots) ids.push_back(slot.SourceId());
        return ids;
    }

    // Empty unless a test adds spots. That is enough while no row is of puzzle-clear type 100,
    // since other rows need no spot.
    SpotSave spots;
};

TEST_F(ChallengeDailySaveTest, TheDailySetRenewsAtLocalMidnightAndTheWeeklySetOnMonday) {
    UseTimeZone("Asia/Tokyo");
    // With one group 0 row per interval the result does not depend on chance: the second pick
    // finds its one row already taken, and group 1 has none.
    Master().Challenge = Table<ChallengeMaster>({Row(1, Daily, 0, 104), Row(2, Weekly, 0, 104)});
    ChallengeDailySave save;

    At(2024, 1, 5, 10);                                 // a Friday
    EXPECT_TRUE(save.RefreshChallengeIfNeeded(spots));  // a new record draws at once
    EXPECT_EQ(save.DailyUpdatedAt(), LocalMidnight(2024, 1, 5));
    EXPECT_EQ(save.WeeklyUpdatedAt(), LocalMidnight(2024, 1, 5));
    EXPECT_EQ(Sources(save.DailyProgresses()), std::vector<int32_t>{1});
    EXPECT_EQ(Sources(save.WeeklyProgresses()), std::vector<int32_t>{2});
    EXPECT_EQ(save.NextDailyUpdatedAt().Ticks(), DateTime(2024, 1, 6).Ticks());
    EXPECT_EQ(save.NextWeeklyUpdatedAt().Ticks(), DateTime(2024, 1, 8).Ticks());

    // One minute before midnight the date is still the 5th, so neither set is due and 60 seconds
    // remain.
    At(2024, 1, 5, 23, 59);
    EXPECT_FALSE(save.RefreshChallengeIfNeeded(spots));
    EXPECT_EQ(save.RemainSecToNextUpdateDaily(), 60);

    // The date has changed to Saturday, so the daily set alone is drawn and the weekly stamp stays
    // on Friday.
    At(2024, 1, 6, 0, 1);
    EXPECT_TRUE(save.RefreshChallengeIfNeeded(spots));
    EXPECT_EQ(save.DailyUpdatedAt(), LocalMidnight(2024, 1, 6));
    EXPECT_EQ(save.WeeklyUpdatedAt(), LocalMidnight(2024, 1, 5));

    At(2024, 1, 7, 23);  // Sunday: still the same week
    // True because of the daily set alone, last drawn on the 6th; the weekly set still has the
    // hour from 23:00 to midnight to run.
    EXPECT_TRUE(save.RefreshChallengeIfNeeded(spots));
    EXPECT_EQ(save.WeeklyUpdatedAt(), LocalMidnight(2024, 1, 5));
    EXPECT_EQ(save.RemainSecToNextUpdateWeekly(), 3600);

    // Exactly midnight already counts as due, because the refresh compares with "greater or
    // equal".
    At(2024, 1, 8, 0);
    EXPECT_TRUE(save.RefreshChallengeIfNeeded(spots));
    EXPECT_EQ(save.WeeklyUpdatedAt(), LocalMidnight(2024, 1, 8));

    // A set drawn on a Wednesday renews from the following Monday, and one drawn on a Sunday the next day.
    At(2024, 1, 10, 12);
    ChallengeDailySave wednesday;
    wednesday.RefreshChallengeIfNeeded(spots);
    EXPECT_EQ(wednesday.NextWeeklyUpdatedAt().Ticks(), DateTime(2024, 1, 15).Ticks());
    At(2024, 1, 14, 12);
    ChallengeDailySave sunday;
    sunday.RefreshChallengeIfNeeded(spots);
    EXPECT_EQ(sunday.NextWeeklyUpdatedAt().Ticks(), DateTime(2024, 1, 15).Ticks());
    // This record is not refreshed after the 14th, so its renewal stays at Monday the 15th, 00:00.
    // Tuesday noon is 36 hours later.
    At(2024, 1, 16, 12);
    EXPECT_EQ(sunday.RemainSecToNextUpdateWeekly(), -(36 * 3600));  // overdue until the next refresh
}

TEST_F(ChallengeDailySaveTest, ASetHoldsTwoRowsOfGroupZeroAndOneOfGroupOneNeverTwice) {
    // Rows 1 to 3 compete for the first two slots and rows 4 and 5 for the third. Row 7 is in
    // group 2, which is never drawn, and row 6 belongs to the other set.
    Master().Challenge = Table<ChallengeMaster>({
        Row(1, Daily, 0, 104),
        Row(2, Daily, 0, 105),
        Row(3, Daily, 0, 101, 0, 50),
        Row(4, Daily, 1, 104),
        Row(5, Daily, 1, 105),
        Row(6, Weekly, 0, 104),
        Row(7, Daily, 2, 104),
    });
    // Many seeds vary the picks, so the checks state rules that hold for any pick and not one
    // expected set. The seed is printed to let a failing draw be repeated.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        ChallengeDailySave save;
        save.RefreshChallengeIfNeeded(spots);
        const auto& slots = save.DailyProgresses();
        // An assertion and not an expectation, because the lines below index three slots.
        ASSERT_EQ(slots.size(), 3u) << seed;
        const std::vector<int32_t> sources = Sources(slots);
        // The set drops duplicates, so a size of 3 shows that no row was drawn twice.
        const std::set<int32_t> ids(sources.begin(), sources.end());
        EXPECT_EQ(ids.size(), 3u) << seed;
        EXPECT_LE(slots[0].SourceId(), 3) << seed;
        EXPECT_LE(slots[1].SourceId(), 3) << seed;
        EXPECT_TRUE(slots[2].SourceId() == 4 || slots[2].SourceId() == 5) << seed;
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(slots[static_cast<size_t>(i)].Index(), i);
            EXPECT_EQ(slots[static_cast<size_t>(i)].Progress(), 0);
            EXPECT_FALSE(slots[static_cast<size_t>(i)].Finished());
        }
        EXPECT_EQ(Sources(save.WeeklyProgresses()), std::vector<int32_t>{6});  // one weekly row of group 0
    }
}

TEST_F(ChallengeDailySaveTest, PuzzleClearSlotsAreAboutDifferentEverydaySpots) {
    // Both group 0 rows are puzzle clears, so the first two slots need a spot each, whichever row
    // comes first. Row 3 needs none.
    Master().Challenge =
        Table<ChallengeMaster>({Row(1, Daily, 0, 100), Row(2, Daily, 0, 100), Row(3, Daily, 1, 104)});
    // Spot 13 is open every day but is not owned in the first part, so it must not turn up there.
    Master().Spot = Table<SpotMaster>({Spot(10, 1), Spot(11, 1), Spot(12, 3), Spot(13, 1)});
    spots.AddSpot(10);
    spots.AddSpot(11);
    spots.AddSpot(12);  // a daily event spot: never asked for
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        ChallengeDailySave save;
        save.RefreshChallengeIfNeeded(spots);
        const auto& slots = save.DailyProgresses();
        ASSERT_EQ(slots.size(), 3u);
        EXPECT_NE(slots[0].ExtraId(), slots[1].ExtraId());
        for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(slots[i].ExtraId() == 10 || slots[i].ExtraId() == 11);
        EXPECT_EQ(slots[2].ExtraId(), 0);
    }

    // With one everyday spot the second puzzle-clear row gives no slot; the others close up.
    SpotSave one;
    // Just 13 qualifies, as spot 12 is not an everyday one. The first pick uses it, the second is
    // dropped, and row 3 moves up to index 1.
    one.AddSpot(13);
    one.AddSpot(12);
    ChallengeDailySave save;
    save.RefreshChallengeIfNeeded(one);
    ASSERT_EQ(save.DailyProgresses().size(), 2u);
    EXPECT_EQ(save.DailyProgresses()[0].ExtraId(), 13);
    EXPECT_EQ(save.DailyProgresses()[1].SourceId(), 3);
    EXPECT_EQ(save.DailyProgresses()[1].Index(), 1);
}

TEST_F(ChallengeDailySaveTest, ProgressAtEitherEndOfItsRangeCountsWithoutOverflowing) {
    Master().Challenge = Table<ChallengeMaster>({
        Row(2, Daily, 0, 101, 0, std::numeric_limits<int32_t>::max()),  // experience
    });
    // Each case starts near one end of the range: 2147483600 plus 100 would pass the maximum by
    // 53, and -2147483600 minus 100 would pass the minimum by 52.
    const struct {
        const char* stored;
        int32_t gained, progress;
    } cases[] = {
        {"[[[2, 0, 2147483600, 0, false, false]], 0, [], 0]", 100, std::numeric_limits<int32_t>::max()},
        {"[[[2, 0, -2147483600, 0, false, false]], 0, [], 0]", -100, std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases) {
        auto save = FromJson<ChallengeDailySave>(c.stored);
        save.UpdateGetExp(c.gained);
        ASSERT_EQ(save.DailyProgresses().size(), 1u);
        EXPECT_EQ(save.DailyProgresses()[0].Progress(), c.progress) << c.stored;
    }
}

TEST_F(ChallengeDailySaveTest, EachSlotCountsItsOwnKindOfEventUntilItsTarget) {
    Master().Challenge = Table<ChallengeMaster>({
        Row(1, Daily, 0, 100, 0, 2),    // clears of the slot's spot
        Row(2, Daily, 0, 101, 0, 100),  // experience
        Row(3, Daily, 1, 102, 30, 2),   // clears with at least 30 s left
        Row(4, Weekly, 0, 103, 3, 2),   // lantern uses
        Row(5, Weekly, 0, 104, 0, 1),   // treasures
        Row(6, Weekly, 1, 105, 0, 2),   // trunk openings, own or a friend's
    });
    // Each inner array is source id, extra id, progress, index, finished, received. Source 99 has
    // no row on purpose. Both stamps are 0, so a refresh in this test would replace these slots.
    auto save = FromJson<ChallengeDailySave>(
        "[[[1, 10, 0, 0, false, false], [2, 0, 90, 1, false, false], [3, 0, 0, 2, false, false],"
        "  [99, 0, 0, 3, false, false]], 0,"
        " [[4, 0, 0, 0, false, false], [5, 0, 0, 1, false, false], [6, 0, 0, 2, false, false]], 0]");

    // The slot is about spot 10, so the clear of spot 11 adds nothing.
    save.UpdatePuzzleClear(11);
    save.UpdatePuzzleClear(10);
    save.UpdateRemainTime(29);
    save.UpdateRemainTime(30);
    save.UpdateGetExp(15);
    save.UpdateGetExp(15);  // finished at 105: no more counting
    // Row 4 asks for booster type 3, so type 1 is ignored.
    save.UpdateUseBooster(1);
    save.UpdateUseBooster(3);
    save.UpdateOpenTrunk();
    const auto progress = [](const std::vector<ChallengeDailyProgress>& slots) {
        std::vector<int32_t> out;
        for (const auto& slot : slots) out.push_back(slot.Progress());
        return out;
    };
    EXPECT_EQ(progress(save.DailyProgresses()), (std::vector<int32_t>{1, 105, 1, 0}));
    EXPECT_EQ(progress(save.WeeklyProgresses()), (std::vector<int32_t>{1, 0, 1}));
    // Experience alone has reached its target; the puzzle clear and remaining time slots stand at
    // 1 of 2.
    EXPECT_EQ(Sources(save.FinishedDaily()), std::vector<int32_t>{2});
    EXPECT_TRUE(save.HasFinishedDaily());
    EXPECT_FALSE(save.HasFinishedWeekly());
    EXPECT_EQ(save.DailyProgresses()[3].SourceData(), nullptr);  // its row is gone: it never counts

    save.UpdateOpenTreasure();
    save.UpdateOpenTrunk();
    // The opening before this one finished the trunk slot at 2 of 2, so this one must neither
    // count nor queue it again.
    save.UpdateOpenTrunk();
    EXPECT_EQ(Sources(save.FinishedWeekly()), (std::vector<int32_t>{5, 6}));  // each once, when it got there
    EXPECT_TRUE(save.WeeklyProgresses()[0].IsWeeklyChallenge());
    EXPECT_FALSE(save.DailyProgresses()[0].IsWeeklyChallenge());

    // Total selects no set, so the finished daily slot at index 1 still waits for its reward.
    save.SetCompleteChallengeDaily(ChallengeIntervalType::Total, 1);
    EXPECT_TRUE(save.HasFinishedDaily());
    save.SetCompleteChallengeDaily(ChallengeIntervalType::Daily, 1);
    EXPECT_TRUE(save.DailyProgresses()[1].Completed());
    EXPECT_FALSE(save.HasFinishedDaily());
    // Indices 1 and 2 are sources 5 and 6, the two finished weekly slots. Index 0 is at 1 of 2 and
    // so does not count as waiting.
    save.SetCompleteChallengeDaily(ChallengeIntervalType::Weekly, 1);
    save.SetCompleteChallengeDaily(ChallengeIntervalType::Weekly, 2);
    EXPECT_FALSE(save.HasFinishedWeekly());

    save.ClearFinishedChallenge();
    EXPECT_TRUE(save.FinishedDaily().empty());
    EXPECT_TRUE(save.FinishedWeekly().empty());
}

}  // namespace
