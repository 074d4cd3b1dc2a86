/*
 * Drives the record of reached challenges with hand-built rows, achievement counters, a quest
 * record and a player level. Most tests install a challenge table, then list the offered ids, run
 * the check or claim rewards; one feeds rows straight to the progress lookup instead. The record
 * remembers what earlier checks reached, so the order of checks, claims and counter changes within
 * a test decides the expected lists.
 */
#include "playerdata/progression/ChallengeSave.h"

#include <gtest/gtest.h>

#include <vector>

#include "playerdata/progression/AchievementSave.h"
#include "playerdata/progression/QuestSave.h"
#include "playerdata/testing/SaveRecordFixture.h"

namespace {

// The interval that makes a row a total challenge; the row given interval 1 below is never
// offered.
constexpr int32_t Total = 3;

// A total challenge of a type with a target id and count.
ChallengeMaster Row(int32_t id, int32_t type, int32_t targetId, int32_t targetCount, int32_t priority = 0,
                    int32_t conditions = 0, int32_t interval = Total) {
    return ChallengeMaster(id, interval, priority, 0, conditions, type, targetId, targetCount, 0, 0, 0, 0, 0);
}

class ChallengeSaveTest : public playerdata::testing::SaveRecordFixture {
protected:
    std::vector<int32_t> Available() const {
        std::vector<int32_t> ids;
        for (const auto& row : challenge.GetAvailableChallenges()) ids.push_back(row->id);
        return ids;
    }
    // Changes the record as well as reading it, so repeating it with the same inputs yields
    // nothing.
    std::vector<int32_t> Check() { return challenge.CheckChallengeClear(achievement, quest, level); }

    ChallengeSave challenge;
    AchievementSave achievement;
    QuestSave quest;
    // Type 6 rows are measured by this level, so their target of 9 stays out of reach until a test
    // raises it.
    int32_t level = 1;
};

TEST_F(ChallengeSaveTest, AvailableTotalChallengesComeByPriorityThenIdAndOneLinkOfAChainAtATime) {
    Master().Challenge = Table<ChallengeMaster>({
        Row(5, 6, 0, 9, 1), Row(3, 6, 0, 9, 1), Row(9, 6, 0, 9, 10),
        Row(4, 6, 0, 9, 50, 0, 1),  // a daily row is no total challenge
        Row(7, 6, 0, 9, 0, 3),      // follows 3
        Row(8, 6, 0, 9, 0, 77),     // follows a challenge no row has
    });
    // Higher priority comes first: 9 has 10, while 3 and 5 tie at 1 and fall back to ascending id.
    // 7 waits for 3 to be received.
    EXPECT_EQ(Available(), (std::vector<int32_t>{9, 3, 5}));

    // Level 9 meets the target of 7 too, but the check records offered rows only, and 7 is still
    // waiting for 3.
    level = 9;
    EXPECT_EQ(Check(), (std::vector<int32_t>{9, 3, 5}));
    EXPECT_EQ(Available(), (std::vector<int32_t>{9, 3, 5}));  // reached but not claimed: still offered
    EXPECT_TRUE(Check().empty());                             // nothing new the second time

    challenge.SetReceiveReward(3);
    // Claiming 3 removes it and opens 7, whose priority of 0 puts it last.
    EXPECT_EQ(Available(), (std::vector<int32_t>{9, 5, 7}));
    EXPECT_TRUE(challenge.IsReceived(3));
    EXPECT_TRUE(challenge.HasFinishedChallenge());
    challenge.SetReceiveReward(9);
    challenge.SetReceiveReward(5);
    // 7 is open and its target is met, but no check has run since it opened, so it is not recorded
    // and nothing waits for a claim.
    EXPECT_FALSE(challenge.HasFinishedChallenge());

    challenge.SetReceiveReward(42);  // not reached: nothing changes
    EXPECT_FALSE(challenge.IsFinished(42));
    EXPECT_EQ(challenge.FinishedChallenges().size(), 3u);
}

TEST_F(ChallengeSaveTest, ProgressIsReadFromTheCounterOfTheChallengesType) {
    achievement.PuzzleContinuousClearCount = 4;
    achievement.BoosterUseCount.IncrementCount(2);
    achievement.BoosterPurchaseCount.IncrementCount(7);
    achievement.MapPinchOut = true;
    achievement.PuzzleClearCount.IncrementCount(12, 1);
    achievement.PuzzleClearCount.IncrementCount(12, 5);
    achievement.PuzzleClearCount.IncrementCount(13, 5);
    achievement.ChangePlayerIcon = true;
    achievement.DecoEdit = true;
    achievement.DecoPlacementCount = 6;
    achievement.FoundPuzzleItem.IncrementCount(301);
    achievement.FoundPuzzleItem.IncrementCount(302);
    achievement.OpenTreasure = 3;
    // Trunk 1 is opened once and trunk 2 twice, so the expected 1 for type 19 cannot come from a
    // sum over trunks, which would be 3.
    achievement.OpenTrunk.IncrementCount(1);
    achievement.OpenTrunk.IncrementCount(2);
    achievement.OpenTrunk.IncrementCount(2);
    quest.AddClearedQuest(1);
    quest.AddClearedQuest(2);
    const struct {
        int32_t type;
        int32_t targetId;
        int32_t progress;
    } cases[] = {
        {1, 0, 4},  {2, 2, 1},   {2, 1, 0},  {3, 7, 1},
        {4, 0, 2},  {5, 0, 1},   {6, 0, 8},  {7, 12, 2},  // every clear of spot 12, at any level
        {8, 0, 0},  {9, 0, 1},   {13, 0, 1}, {14, 0, 6},
        {15, 0, 2}, {18, 0, 3},  {19, 0, 1},  // the player's own trunk only
        {10, 0, 0}, {11, 0, 0},  {12, 0, 0}, {16, 0, 0},
        {17, 0, 0}, {100, 0, 0}, {-1, 0, 0},
    };
    // Level 8 is what the type 6 case expects back. The target count is 1 throughout, so larger
    // results show that progress is not capped at the target.
    for (const auto& c : cases) {
        EXPECT_EQ(ChallengeSave::GetProgress(Row(1, c.type, c.targetId, 1), achievement, quest, 8),
                  c.progress)
            << c.type << "/" << c.targetId;
    }
}

TEST_F(ChallengeSaveTest, AChallengeThatNothingCountsIsReachedOnlyWithNoTarget) {
    // Types 12 and 16 have a progress of 0, which misses a target of 1 but meets 0 and -1.
    Master().Challenge = Table<ChallengeMaster>({Row(1, 12, 0, 1), Row(2, 12, 0, 0), Row(3, 16, 0, -1)});
    EXPECT_EQ(Check(), (std::vector<int32_t>{2, 3}));
}

TEST_F(ChallengeSaveTest, AReachedChallengeStaysReachedWhenItsCounterFalls) {
    Master().Challenge = Table<ChallengeMaster>({Row(1, 1, 0, 3)});
    achievement.PuzzleContinuousClearCount = 3;
    EXPECT_EQ(Check(), std::vector<int32_t>{1});
    // The entry made at 3 of 3 must survive the drop, because reaching a challenge is stored while
    // its progress is read afresh.
    achievement.PuzzleContinuousClearCount = 0;
    EXPECT_TRUE(Check().empty());
    EXPECT_TRUE(challenge.IsFinished(1));
    EXPECT_FALSE(challenge.IsReceived(1));
}

TEST_F(ChallengeSaveTest, WithoutAChallengeTableNothingIsOffered) {
    EXPECT_TRUE(Available().empty());
    EXPECT_TRUE(Check().empty());
}

}  // namespace
