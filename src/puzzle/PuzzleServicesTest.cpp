#include "puzzle/PuzzleServices.h"

#include <gtest/gtest.h>

#include "engine/platform/Analytics.h"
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
        engine::Analytics::Reset();
    }
    void TearDown() override {
        puzzle::PuzzleServices::Reset();
        GameFixture::TearDown();
    }
};

TEST_F(PuzzleServicesTest, WithoutAProgressionUpdaterPlayIsCountedInTheUsersRecords) {
    auto& achievements = puzzle::PuzzleServices::AchievementsOrFallback();
    AchievementSave& record = *User().Achievement;
    for (int i = 0; i < 9; ++i) achievements.UpdateAchievement(AchievementType::PuzzleClear, 3, 2);
    EXPECT_EQ(record.PuzzleClearCount.GetCount(3, 2), 9);
    EXPECT_EQ(record.PuzzleContinuousClearCount, 9);
    EXPECT_FALSE(User().Challenge->IsFinished(1));  // the streak challenge wants 10
    achievements.UpdateAchievement(AchievementType::PuzzleClear, 3, 2);
    EXPECT_TRUE(User().Challenge->IsFinished(1));

    achievements.UpdateAchievement(AchievementType::PuzzleRetire, 0, 0);
    EXPECT_EQ(record.PuzzleContinuousClearCount, 0);
    achievements.UpdateAchievement(AchievementType::BoosterUse, 2, 1);
    achievements.UpdateAchievement(AchievementType::OpenTreasure, 0, 0);
    EXPECT_EQ(record.BoosterUseCount.GetCount(2), 1);
    EXPECT_EQ(record.OpenTreasure, 1);
}

TEST_F(PuzzleServicesTest, WithoutTheServicesTheStagePlayGoesStraightToTheAnalytics) {
    puzzle::PuzzleServices::StagePlayOrFallback().StagePlayEvent(3, 301, 2, true, 1, 2, 3, 120);
    ASSERT_EQ(engine::Analytics::Events().size(), 1u);
    const auto& event = engine::Analytics::Events()[0];
    EXPECT_EQ(event.name, "spot_play");
    using V = engine::AnalyticsEvent::Value;
    EXPECT_EQ(event.parameters, (std::vector<std::pair<std::string, V>>{{"spot", V(int64_t{3})},
                                                                        {"stage", V(int64_t{301})},
                                                                        {"level", V(int64_t{2})},
                                                                        {"isCleared", V(int64_t{1})},
                                                                        {"use_time", V(int64_t{1})},
                                                                        {"use_loupe", V(int64_t{2})},
                                                                        {"remaining_sec", V(int64_t{120})}}));

    // A registered reporter takes the place of the fallback.
    struct Recorder : puzzle::IStagePlayEvents {
        int calls = 0;
        void StagePlayEvent(int32_t, int32_t, int32_t, bool, int32_t, int32_t, int32_t, int32_t) override {
            ++calls;
        }
    } recorder;
    puzzle::PuzzleServices::StagePlay = &recorder;
    puzzle::PuzzleServices::StagePlayOrFallback().StagePlayEvent(3, 301, 2, false, 0, 0, 0, 0);
    EXPECT_EQ(recorder.calls, 1);
    EXPECT_EQ(engine::Analytics::Events().size(), 1u);
}

}  // namespace
