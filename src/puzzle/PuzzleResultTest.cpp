/*
 * Checks what a game's result record holds once it is built and how drops are added to it. The
 * tests share a set-up that writes one stage row and one spot row, which the constructor reads by
 * stage id. The player's side comes from a profile and a character save that the tests own, and
 * spot progress is handed over afterwards in a call of its own.
 */
#include "puzzle/PuzzleResult.h"

#include <gtest/gtest.h>

#include "playerdata/puzzle/SpotSave.h"
#include "playerdata/social/ProfileSave.h"
#include "puzzle/testing/PuzzleTablesFixture.h"

namespace {

class PuzzleResultTest : public puzzle::testing::PuzzleTablesFixture {
protected:
    void SetUp() override {
        PuzzleTablesFixture::SetUp();
        // Stage 301 belongs to spot 12, and that spot's resident is character 5; the ids the tests
        // expect follow from these two rows.
        auto stage = Stage(301, 12, 2);
        stage.clear_exp = 40;
        SetRows(Tables().SpotStage, {stage});
        SetRows(Tables().Spot, {Spot(12, 3, 5)});
    }
    ProfileSave profile;
    CharacterSave characters;
};

TEST_F(PuzzleResultTest, AGameStartsFromTheStageThePlayerAndACopyOfTheResident) {
    profile.Xp = 120;
    profile.Level = 3;
    characters.GetCharacter(5).AddPresent(0);

    PuzzleResult result(301, profile, characters);
    EXPECT_EQ(result.StageId, 301);
    EXPECT_EQ(result.SpotId, 12);
    EXPECT_EQ(result.Xp, 40);
    EXPECT_EQ(result.XpBefore, 120);
    EXPECT_EQ(result.LevelBefore, 3);
    EXPECT_EQ(result.SpotLevelBefore, 1);
    EXPECT_EQ(result.PlayCountBefore, 0);
    EXPECT_EQ(result.TargetCharacter.CharacterId(), 5);

    // A copy: the live record may change without touching it.
    characters.GetCharacter(5) = CharacterSaveData(5, 2, 9);
    // The replacement record carries 2 and 9, so a result that still pointed at the live record
    // would not read 0 here.
    EXPECT_EQ(result.TargetCharacter.FriendshipLevel(), 0);

    SpotSave spots;
    result.SetSpotProgress(spots);  // not owned: level 1, no plays
    EXPECT_EQ(result.SpotLevelBefore, 1);
    spots.SetSpotLevel(12, 2);
    spots.AddPlayCount(12);
    spots.AddPlayCount(12);
    // Progress is read at the call and not followed afterwards, so it takes a second call to see
    // level 2 and the two plays.
    result.SetSpotProgress(spots);
    EXPECT_EQ(result.SpotLevelBefore, 2);
    EXPECT_EQ(result.PlayCountBefore, 2);
}

TEST_F(PuzzleResultTest, AResidentThePlayerHasNoneOfIsCreatedAtFriendshipZero) {
    PuzzleResult result(301, profile, characters);
    // Building a result can write to the player's save: the missing record of character 5 is added
    // to it, not just to the result.
    EXPECT_TRUE(characters.Exist(5));
    EXPECT_EQ(result.TargetCharacter, CharacterSaveData(5, 0, 0));

    PuzzleResult unknown(999, profile, characters);  // no stage row
    EXPECT_EQ(unknown.SpotId, 0);
    EXPECT_EQ(unknown.Xp, 0);
}

TEST_F(PuzzleResultTest, RubiesMergeIntoTheFirstRubyEntryAndOtherDropsQueueInOrder) {
    PuzzleResult result;
    result.AddDroppedItem(ItemData(ItemType::Material, 3, 1));
    result.AddDroppedItem(ItemData(ItemType::Ruby, 0, 5));
    result.AddDroppedItem(ItemData(ItemType::Present, 1, 1));
    result.AddDroppedItem(ItemData(ItemType::Ruby, 0, 3));
    result.AddDroppedItem(ItemData(ItemType::Material, 3, 1));
    // The rubies 5 and 3 become one entry of 8 in the place of the first, while the two equal
    // materials stay apart, so five drops leave four entries.
    EXPECT_EQ(result.DroppedItems(),
              (std::vector<ItemData>{ItemData(ItemType::Material, 3, 1), ItemData(ItemType::Ruby, 0, 8),
                                     ItemData(ItemType::Present, 1, 1), ItemData(ItemType::Material, 3, 1)}));
    result.AddDroppedTreasure(ItemData(ItemType::Ruby, 0, 30));
    EXPECT_EQ(result.DroppedTreasures().size(), 1u);
    EXPECT_EQ(result.DroppedItems().size(), 4u);  // a treasure is no drop
}

}  // namespace
