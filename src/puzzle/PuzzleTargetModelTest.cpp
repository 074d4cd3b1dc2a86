/*
 * Checks how targets are chosen, shown, refilled and counted. The set-up writes fourteen item
 * rows, because Word and Silhouette drop ids that have no row. Most cases turn shuffling off so
 * that exact lists can be compared; the shuffled ones check counts, padding and how often an item
 * is drawn.
 */
#include "puzzle/PuzzleTargetModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/platform/Random.h"
#include "puzzle/testing/LevelBuilder.h"
#include "puzzle/testing/PuzzleTablesFixture.h"

namespace {

using Ids = std::vector<int32_t>;

class PuzzleTargetModelTest : public puzzle::testing::PuzzleTablesFixture {
protected:
    void SetUp() override {
        PuzzleTablesFixture::SetUp();
        // Items 1..14; 13 has no word and 14 no picture.
        std::vector<PuzzleItemMaster> rows;
        // The second value is 1 only for item 13 and the third only for item 14, which gives Word
        // and Silhouette one item each to leave out.
        for (int32_t id = 1; id <= 14; ++id) rows.emplace_back(id, id == 13 ? 1 : 0, id == 14 ? 1 : 0);
        SetRows(Tables().PuzzleItem, rows);
    }

    static Ids Range(int32_t from, int32_t to) {
        Ids ids;
        for (int32_t id = from; id <= to; ++id) ids.push_back(id);
        return ids;
    }
};

TEST_F(PuzzleTargetModelTest, TenTargetsOfTwelveItemsFillFourSlotsAndQueueSix) {
    auto level = puzzle::testing::MakeRowOfItems(12);
    PuzzleTargetModel targets;
    // This goes through the overload that reads the ids off a built level; the other tests pass
    // ids directly.
    targets.Init(level->GetComponent<LevelLayout>()->TargetItems(), 10, false, PuzzleModeType::Word);

    EXPECT_EQ(targets.TargetCount(), 10);
    EXPECT_EQ(targets.SubjectList(), (Ids{1, 2, 3, 4}));
    EXPECT_EQ(targets.RemainingList(), (Ids{5, 6, 7, 8, 9, 10}));
    // Items 11 and 12 are no targets of this game.
    EXPECT_FALSE(targets.IsCurrentSubject(11));
    EXPECT_EQ(targets.GetProgress(), 0);
    EXPECT_FALSE(targets.IsFoundAllTarget());
}

TEST_F(PuzzleTargetModelTest, EachModeLeavesOutTheItemsItCannotShow) {
    // Items 13 and 14 stand before others, so leaving one out must move the later ones up and
    // leave the gap at the end. Word turns {13, 1, 14, 2} into {1, 14, 2, 0}.
    const Ids level = {13, 1, 14, 2};
    const struct {
        PuzzleModeType mode;
        Ids subjects;
    } cases[] = {
        {PuzzleModeType::Word, {1, 14, 2, 0}},
        {PuzzleModeType::Silhouette, {13, 1, 2, 0}},
        {PuzzleModeType::Shadow, {13, 1, 14, 2}},
    };
    for (const auto& c : cases) {
        PuzzleTargetModel targets;
        targets.Init(level, 10, false, c.mode);
        EXPECT_EQ(targets.SubjectList(), c.subjects) << static_cast<int>(c.mode);
    }
    // An item without a master row can be shown by neither words nor pictures.
    PuzzleTargetModel targets;
    targets.Init(Ids{1, 99}, 10, false, PuzzleModeType::Word);
    EXPECT_EQ(targets.TargetCount(), 1);
}

TEST_F(PuzzleTargetModelTest, FindsRefillTheirSlotFromTheQueueUntilItRunsDry) {
    PuzzleTargetModel targets;
    targets.Init(Range(1, 6), 6, false, PuzzleModeType::Shadow);

    // Six targets leave 5 and 6 in the queue. Three finds in slot 2 take items 3, 5 and 6; the
    // third returns 0 because nothing is left to refill with, yet it still counts as a find.
    EXPECT_EQ(targets.FoundTarget(2), 5);
    EXPECT_EQ(targets.SubjectList(), (Ids{1, 2, 5, 4}));
    EXPECT_EQ(targets.FoundTarget(2), 6);
    EXPECT_EQ(targets.FoundTarget(2), 0);
    EXPECT_EQ(targets.SubjectList(), (Ids{1, 2, 0, 4}));
    // An empty slot and an index outside the slots find nothing.
    EXPECT_EQ(targets.FoundTarget(2), 0);
    EXPECT_EQ(targets.FoundTarget(-1), 0);
    EXPECT_EQ(targets.FoundTarget(4), 0);
    // The ids stand in the order they were found. The three calls on an empty slot or a wrong
    // index added nothing.
    EXPECT_EQ(targets.FoundTargetList(), (Ids{3, 5, 6}));
    EXPECT_EQ(targets.GetProgress(), 3);

    // Items 1, 2 and 4 are still on show in these slots, and finding them makes six of six.
    for (int32_t slot : {0, 1, 3}) targets.FoundTarget(slot);
    EXPECT_TRUE(targets.IsFoundAllTarget());
    EXPECT_EQ(targets.SubjectList(), (Ids{0, 0, 0, 0}));
    EXPECT_EQ(targets.GetRandomSubject(), 0);
}

TEST_F(PuzzleTargetModelTest, FewerItemsThanTargetsMakeFewerTargetsAndNoneIsAllFound) {
    PuzzleTargetModel three;
    three.Init(Range(1, 3), 10, true, PuzzleModeType::Word);
    EXPECT_EQ(three.TargetCount(), 3);
    // The order is shuffled, so the test relies only on the padding: with three targets the fourth
    // slot is empty whichever item comes first.
    EXPECT_EQ(three.SubjectList()[3], 0);
    EXPECT_EQ(three.GetSubjectIndex(0), -1);  // an empty slot is no subject

    PuzzleTargetModel none;
    none.Init(Range(1, 3), 0, true, PuzzleModeType::Word);
    // Found and target counts are both 0, so the game is complete straight after Init.
    EXPECT_TRUE(none.IsFoundAllTarget());
    EXPECT_EQ(none.SubjectList(), (Ids{0, 0, 0, 0}));
}

TEST_F(PuzzleTargetModelTest, ShufflingChoosesTargetsFromTheWholeLevelAndRandomSubjectsAreShownOnes) {
    // A fixed seed makes draws from the engine's generator repeat from run to run.
    engine::Random::InitState(7);
    std::map<int32_t, int> chosen;
    for (int round = 0; round < 300; ++round) {
        PuzzleTargetModel targets;
        targets.Init(Range(1, 12), 4, true, PuzzleModeType::Word);
        Ids subjects = targets.SubjectList();
        std::ranges::sort(subjects);
        // After sorting, equal ids would be neighbours, so finding no such pair proves the four
        // targets differ.
        EXPECT_EQ(std::ranges::adjacent_find(subjects), subjects.end());
        for (int32_t id : subjects) chosen[id] += 1;
    }
    // Every item of the level becomes a target now and then, none always.
    ASSERT_EQ(chosen.size(), 12u);
    // Four of twelve items are drawn each round, so each is expected about 100 times in 300
    // rounds; 300 would mean it was drawn every time.
    for (const auto& [id, times] : chosen) EXPECT_LT(times, 300) << id;

    PuzzleTargetModel targets;
    targets.Init(Range(1, 3), 3, false, PuzzleModeType::Word);
    // The queue is empty, so finding item 2 leaves slot 1 empty. The draws below must give 1 or 3
    // and not the 0 of that slot.
    targets.FoundTarget(1);
    for (int i = 0; i < 50; ++i) {
        const int32_t pick = targets.GetRandomSubject();
        EXPECT_TRUE(pick == 1 || pick == 3) << pick;
    }
}

}  // namespace
