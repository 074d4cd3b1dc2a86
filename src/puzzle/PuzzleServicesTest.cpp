/*
 * Sends play events to the achievements object and expects them in the user's own achievement and
 * challenge records. The one test builds a streak of clears up to a challenge's goal, breaks it,
 * then counts a booster and a treasure.
 */
#include "puzzle/PuzzleServices.h"

#include <gtest/gtest.h>

#include "playerdata/UserSave.h"
#include "playerdata/progression/AchievementSave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "playerdata/testing/GameFixture.h"
#include "puzzle/testing/FixtureTables.h"

namespace {

class PuzzleServicesTest : public playerdata_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        puzzle::testing::FixtureTables::Install();
        User().Initialize();
    }
};

TEST_F(PuzzleServicesTest, WithoutAProgressionUpdaterPlayIsCountedInTheUsersRecords) {
    auto& achievements = puzzle::PuzzleServices::AchievementsOrFallback();
    AchievementSave& record = *User().Achievement;
    // Nine clears stop one short of the goal, so the challenge is checked on both sides of its
    // limit: open at 9, finished at 10.
    for (int i = 0; i < 9; ++i) achievements.UpdateAchievement(AchievementType::PuzzleClear, 3, 2);
    EXPECT_EQ(record.PuzzleClearCount.GetCount(3, 2), 9);
    EXPECT_EQ(record.PuzzleContinuousClearCount, 9);
    EXPECT_FALSE(User().Challenge->IsFinished(1));  // the streak challenge wants 10
    achievements.UpdateAchievement(AchievementType::PuzzleClear, 3, 2);
    EXPECT_TRUE(User().Challenge->IsFinished(1));

    achievements.UpdateAchievement(AchievementType::PuzzleRetire, 0, 0);
    // Giving up sets the streak of 10 back to 0.
    EXPECT_EQ(record.PuzzleContinuousClearCount, 0);
    achievements.UpdateAchievement(AchievementType::BoosterUse, 2, 1);
    achievements.UpdateAchievement(AchievementType::OpenTreasure, 0, 0);
    EXPECT_EQ(record.BoosterUseCount.GetCount(2), 1);
    EXPECT_EQ(record.OpenTreasure, 1);
}

}  // namespace
