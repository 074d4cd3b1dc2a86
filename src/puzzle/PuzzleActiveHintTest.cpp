/*
 * Steps effects through delay, midpoint and end, and checks early finishing and a zero duration.
 */
#include "puzzle/PuzzleActiveHint.h"

#include <gtest/gtest.h>

namespace {

TEST(PuzzleActiveHintTest, TheEffectCountsAfterItsDelayAndEndsAfterBoth) {
    PuzzleActiveHint hint(7, 2, 3000, 1100);
    EXPECT_EQ(hint.Id(), 7);
    EXPECT_EQ(hint.Index(), 2);
    EXPECT_FLOAT_EQ(hint.DelayTimeSec(), 1.1f);

    hint.Update(1000);
    EXPECT_TRUE(hint.IsDelayTime());
    EXPECT_EQ(hint.ElapsedTime(), 0);
    EXPECT_EQ(hint.RemainingTime(), 3000);
    EXPECT_FLOAT_EQ(hint.Progress(), 0.0f);

    // The clock is now 2600; less the delay of 1100 that is 1500, half of the 3000 duration.
    hint.Update(1600);
    EXPECT_FALSE(hint.IsDelayTime());
    EXPECT_EQ(hint.ElapsedTime(), 1500);
    EXPECT_EQ(hint.RemainingTime(), 1500);
    EXPECT_FLOAT_EQ(hint.Progress(), 0.5f);
    EXPECT_FALSE(hint.IsFinished());

    // This brings the clock to exactly 4100, delay plus duration, so reaching the end already
    // counts as finished.
    hint.Update(1500);
    EXPECT_TRUE(hint.IsFinished());
    EXPECT_EQ(hint.RemainingTime(), 0);
}

TEST(PuzzleActiveHintTest, FinishEndsItAtOnceAndAnEffectWithoutDurationDividesByNothing) {
    PuzzleActiveHint hint(3, 0, 5000, 0);
    hint.Update(16);
    hint.Finish();
    EXPECT_TRUE(hint.IsFinished());
    EXPECT_FLOAT_EQ(hint.Progress(), 1.0f);

    PuzzleActiveHint empty(3, 0, 0, 100);
    EXPECT_FLOAT_EQ(empty.Progress(), 0.0f);
    // The delay is used up to the millisecond, so progress jumps straight to 1.
    empty.Update(100);
    EXPECT_TRUE(empty.IsFinished());
    EXPECT_FLOAT_EQ(empty.Progress(), 1.0f);
}

}  // namespace
