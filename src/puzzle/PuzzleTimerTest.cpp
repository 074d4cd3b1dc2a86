/*
 * Checks the game clock and the timer that decides which missed taps cost time. The clock tests
 * follow exact millisecond sums through frames, penalties, extensions and unusable deltas. The
 * miss tests replay lists of taps through one helper and compare the penalty of each.
 */
#include "puzzle/PuzzleTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "puzzle/MissTapTimer.h"

namespace {

TEST(PuzzleTimerTest, EachFrameTakesItsWholeMillisecondsAndTheSecondsAreTruncated) {
    PuzzleTimer timer;
    timer.Init(2);
    EXPECT_EQ(timer.RemainingSec(), 2);
    // 1/60 s is 16.67 ms: each frame counts 16.
    for (int i = 0; i < 60; ++i) timer.UpdateTime(1.0f / 60.0f);
    // Sixty frames of 16 ms make 960, so a second of such frames counts 40 ms short because each
    // fraction is dropped.
    EXPECT_EQ(timer.ElapsedTimeSinceGameStart(), 960);
    EXPECT_EQ(timer.RemainingMilliSec(), 1040);
    EXPECT_EQ(timer.RemainingSec(), 1);

    // 1040 - 41 leaves 999, one millisecond short of a full second.
    timer.UpdateTime(0.041f);
    EXPECT_EQ(timer.RemainingMilliSec(), 999);
    EXPECT_EQ(timer.RemainingSec(), 0);  // 999 ms read as 0 s

    timer.UpdateTime(5.0f);
    EXPECT_EQ(timer.RemainingMilliSec(), 0);  // floored at 0
    // The last frame counts its full 5000 ms as play, although only 999 ms were left on the clock.
    EXPECT_EQ(timer.ElapsedTimeSinceGameStart(), 960 + 41 + 5000);
}

TEST(PuzzleTimerTest, PenaltiesGoBelowZeroUntilTheNextFrameAndExtensionsAddWholeSeconds) {
    PuzzleTimer timer;
    timer.Init(3);
    timer.PenaltyTime(5000);
    EXPECT_EQ(timer.RemainingMilliSec(), -2000);
    EXPECT_EQ(timer.RemainingSec(), -2);
    // This frame clears the debt of 2000 ms, so the two extensions below start from 0 and give 60
    // s. Without it they would give 58 s.
    timer.UpdateTime(0.016f);
    EXPECT_EQ(timer.RemainingMilliSec(), 0);
    timer.AddTime(30);
    timer.AddTime(30);
    EXPECT_EQ(timer.RemainingSec(), 60);
}

TEST(PuzzleTimerTest, ADeltaThatIsNoTimeCountsAsNone) {
    PuzzleTimer timer;
    timer.Init(10);
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f, 0.0f})
        timer.UpdateTime(bad);
    EXPECT_EQ(timer.RemainingMilliSec(), 10000);
    EXPECT_EQ(timer.ElapsedTimeSinceGameStart(), 0);
    // 16.9 ms gives 16: the fraction is cut, not rounded.
    EXPECT_EQ(PuzzleTimer::ToWholeMilliSec(0.0169f), 16);
}

TEST(PuzzleTimerTest, TheWinWaitRunsDownBySeconds) {
    PuzzleTimer timer;
    timer.SetWaitTime(1.8f);
    EXPECT_TRUE(timer.IsWaiting());
    // 107 frames are about 1.783 s, just under the wait of 1.8 s. The two further frames reach
    // about 1.817 s, which keeps the check clear of float rounding at exactly 108 frames.
    for (int i = 0; i < 107; ++i) timer.UpdateWait(1.0f / 60.0f);
    EXPECT_TRUE(timer.IsWaiting());
    timer.UpdateWait(1.0f / 60.0f);
    timer.UpdateWait(1.0f / 60.0f);
    EXPECT_FALSE(timer.IsWaiting());
}

// Each miss at its game time in ms, with the penalty it costs (0 for none).
struct Miss {
    int32_t at;
    int32_t penalty;
};

// Each call plays its list on a new timer, so no streak or penalty carries over from one list to
// the next. The penalty is read only when CheckMistake reports that the miss costs.
void ExpectMisses(std::initializer_list<Miss> misses) {
    MissTapTimer timer;
    for (const Miss& miss : misses) {
        const bool costs = timer.CheckMistake(miss.at);
        EXPECT_EQ(costs ? timer.PenaltyTime() : 0, miss.penalty) << "miss at " << miss.at;
        if (costs) {
            // The count is 1 and not 0 because the miss that costs also opens the next streak, so
            // three more quick misses reach the fourth again.
            EXPECT_EQ(timer.ContinuousMistakeCount(), 1) << "the penalised miss starts a new streak";
        }
    }
}

TEST(MissTapTimerTest, TheFourthQuickMissCostsAndEveryThirdFurtherOneCostsMore) {
    // Misses every 0.5 s cost at the 4th, 7th, 10th, 13th and 16th tap. The cost grows by 5000 ms
    // each time until it stays at 20000.
    ExpectMisses({{10000, 0},
                  {10500, 0},
                  {11000, 0},
                  {11500, 5000},  // 4th of the streak
                  {12000, 0},
                  {12500, 0},
                  {13000, 10000},  // 7th, 1.5 s after the 1st penalty
                  {13500, 0},
                  {14000, 0},
                  {14500, 15000},
                  {15000, 0},
                  {15500, 0},
                  {16000, 20000},
                  {16500, 0},
                  {17000, 0},
                  {17500, 20000}});  // capped
}

TEST(MissTapTimerTest, SlowMissesNeverCostAndSpacedPenaltiesStartTheirRunAgain) {
    // Gaps of 2.1 s are too long for a streak, so even the sixth miss is free.
    ExpectMisses({{0, 0}, {2100, 0}, {4200, 0}, {6300, 0}, {8400, 0}, {10500, 0}});
    // Exactly 2 s apart still counts as quick.
    ExpectMisses({{0, 0}, {2000, 0}, {4000, 0}, {6000, 5000}});
    // Two penalties 6 s apart both cost 5 s.
    ExpectMisses({{10000, 0},
                  {10100, 0},
                  {10200, 0},
                  {10300, 5000},
                  {16300, 0},
                  {16400, 0},
                  {16500, 0},
                  {16600, 5000}});
    // The zero start: misses in the first 2 s of play start a streak like any other.
    ExpectMisses({{100, 0}, {200, 0}, {300, 0}, {400, 5000}});
}

}  // namespace
