#include "puzzle/result/ResultRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "puzzle/result/testing/ResultScreenFixture.h"

namespace {

using RewardType = LevelupRewardData::RewardType;

class ResultRulesTest : public puzzle::testing::ResultScreenFixture {};

// The spot bar counts the plays toward the next stage of the spot; the spot's level decides whether
// there is one, whatever stage was played.
TEST_F(ResultRulesTest, TheSpotBarCountsPlaysTowardTheNextLevelOrReadsLvMax) {
    struct Case {
        const char* name;
        int32_t stageId;
        int32_t spotLevelBefore;
        int32_t playCountBefore;
        puzzle::SpotBarFill fill;
    };
    const Case cases[] = {
        {"4 plays of 5 toward level 2", Stage, 1, 4, {false, 4, 5, Spot, Spot}},
        {"the first play", Stage, 1, 0, {false, 0, 5, Spot, Spot}},
        {"a spot of one stage", TopStage, 1, 3, {true, 0, 0, TopSpot, TopSpot}},
        {"a replay of level 1 on a spot at its top level", Stage, 2, 3, {true, 0, 0, Spot, Spot}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Result();
        result->StageId = c.stageId;
        result->SpotLevelBefore = c.spotLevelBefore;
        result->PlayCountBefore = c.playCountBefore;
        EXPECT_EQ(puzzle::CalcSpotBar(*result), c.fill);
    }
    auto result = Result();
    result->StageId = 999;
    EXPECT_THROW(puzzle::CalcSpotBar(*result), std::runtime_error);
    playerdata_testing::Master().Spot = playerdata_testing::Table<SpotMaster>({});
    EXPECT_THROW(puzzle::CalcSpotBar(*Result()), std::runtime_error);
}

// The experience bar fills within the level before the clear: levels 1 to 4 need 0, 200, 400 and 600.
TEST_F(ResultRulesTest, TheExperienceBarFillsWithinTheLevelBeforeOrReadsLvMax) {
    struct Case {
        int32_t level;
        int32_t xp;
        puzzle::ExperienceBarFill fill;
    };
    const Case cases[] = {
        {1, 0, {false, 0, 200}},
        {2, 350, {false, 150, 200}},
        {3, 400, {false, 0, 200}},
        {4, 650, {true, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        auto result = Result();
        result->LevelBefore = c.level;
        result->XpBefore = c.xp;
        EXPECT_EQ(puzzle::CalcExperienceBar(*result), c.fill);
    }
}

// A player's level-up refills the hearts, raises their maximum when the new level holds more (5, 5, 7
// and 7 for levels 1 to 4), and pays the setting's rubies.
TEST_F(ResultRulesTest, ThePlayersPopupListsTheRefillALargerMaximumAndTheRubies) {
    const LevelupRewardData refill{RewardType::RecoverHeart, {ItemType::Heart, 0, 1}};
    const LevelupRewardData rubies{RewardType::GetItem, {ItemType::Ruby, 0, LevelupGem}};
    const LevelupRewardData twoMore{RewardType::HeartMax, {ItemType::Heart, 0, 2}};
    struct Case {
        int32_t before;
        int32_t after;
        std::vector<LevelupRewardData> rewards;
    };
    const Case cases[] = {
        {1, 2, {refill, rubies}},
        {2, 3, {refill, twoMore, rubies}},
        {1, 4, {refill, twoMore, rubies}},
        {3, 4, {refill, rubies}},
        // A level without its row holds no hearts: never a smaller maximum.
        {4, 5, {refill, rubies}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        EXPECT_EQ(puzzle::PlayerLevelRewards(c.before, c.after), c.rewards);
    }
}

// The friendship bar is drawn against the level before the clear: 1, 3 and 6 presents reach levels
// 1, 2 and 3. A resident without a level above (or one that needs no more presents) shows a full bar.
TEST_F(ResultRulesTest, TheFriendshipBarIsDrawnAgainstTheLevelBefore) {
    constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* name;
        CharacterSaveData before;
        CharacterSaveData after;
        puzzle::FriendshipFill fill;
    };
    const Case cases[] = {
        {"a first present to a new resident",
         {Resident, 0, 0},
         {Resident, 1, 1},
         {true, 1, 0.0f, 1.0f, 1.5f}},
        {"one of two more", {Resident, 1, 1}, {Resident, 1, 2}, {false, 1, 0.0f, 0.5f, 0.75f}},
        {"a level passed, the fill stops at the top",
         {Resident, 1, 2},
         {Resident, 2, 4},
         {true, 2, 0.5f, 1.0f, 0.75f}},
        {"two levels passed", {Resident, 1, 1}, {Resident, 3, 6}, {true, 5, 0.0f, 1.0f, 1.5f}},
        {"the top level", {Resident, 3, 6}, {Resident, 3, 7}, {false, 1, 1.0f, 1.0f, 0.0f}},
        // A stored count at the low end of the integers, far below its level: a bar far off its start,
        // whose fill a float no longer tells apart.
        {"the lowest count",
         {Resident, 1, kIntMin},
         {Resident, 1, kIntMin + 1},
         {false, 1, -1073741824.0f, -1073741824.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const puzzle::FriendshipFill fill = puzzle::CalcFriendshipFill(c.before, c.after);
        EXPECT_EQ(fill.levelUp, c.fill.levelUp);
        EXPECT_EQ(fill.added, c.fill.added);
        EXPECT_FLOAT_EQ(fill.from, c.fill.from);
        EXPECT_FLOAT_EQ(fill.to, c.fill.to);
        EXPECT_FLOAT_EQ(fill.duration, c.fill.duration);
    }
    // A level above that needs no more presents than this one.
    playerdata_testing::Master().CharacterLevel = playerdata_testing::Table<CharacterLevelMaster>(
        {CharacterLevelMaster(1, 1, 1), CharacterLevelMaster(2, 2, 3), CharacterLevelMaster(3, 3, 3)});
    const auto fill = puzzle::CalcFriendshipFill({Resident, 2, 3}, {Resident, 2, 4});
    EXPECT_FLOAT_EQ(fill.from, 1.0f);
    EXPECT_FLOAT_EQ(fill.to, 1.0f);
    EXPECT_FLOAT_EQ(fill.duration, 0.0f);
}

// A new friendship level lists the rewards of that level alone, for the resident and for every resident.
TEST_F(ResultRulesTest, TheResidentsPopupListsTheNewLevelsRewards) {
    playerdata_testing::Master().CharacterReward = playerdata_testing::Table<CharacterRewardMaster>({
        CharacterRewardMaster(1, Resident, 1, 1, 3, 1),
        CharacterRewardMaster(2, 0, 1, 2, 0, 0),
        CharacterRewardMaster(3, Resident, 2, 1, 4, 2),
        CharacterRewardMaster(4, 0, 2, 3, 0, 0),
        CharacterRewardMaster(5, Resident, 2, 4, 0, 0),
        CharacterRewardMaster(6, Resident, 2, 9, 3, 1),
        CharacterRewardMaster(7, Resident, 2, 1, 99, 1),
        CharacterRewardMaster(8, 2, 2, 1, 3, 5),
    });
    struct Case {
        int32_t level;
        std::vector<LevelupRewardData> rewards;
    };
    const Case cases[] = {
        {1,
         {{RewardType::GetItem, {ItemType::Booster, 1, 1}}, {RewardType::CharacterProfile, ItemData::Empty}}},
        {2,
         {{RewardType::GetItem, {ItemType::Booster, 2, 2}},
          {RewardType::CharacterMap, ItemData::Empty},
          {RewardType::CharacterEmote, ItemData::Empty},
          {RewardType::GetItem, ItemData::Empty},
          {RewardType::GetItem, ItemData::Empty}}},
        {3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(puzzle::FriendshipRewards(Resident, c.level), c.rewards);
    }
}

}  // namespace
