/*
 * Checks the friendship dialog from its calculations up to its buttons. The first two tests call
 * the model's static functions with small tables, so progress and order are tested without a
 * window. The last opens the real dialog on the stack and follows one resident from no record at
 * all to the top level. Tables are replaced per test, and SetUp restores the three friendship
 * levels before each.
 */
#include "progression/friendship/CharacterRewardDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "masterdata/CharacterLevelMaster.h"
#include "masterdata/CharacterRewardMaster.h"
#include "masterdata/ItemMaster.h"
#include "playerdata/UserSave.h"
#include "progression/friendship/CharacterRewardCell.h"
#include "progression/testing/ProgressionScreenFixture.h"

namespace {

using playerdata_testing::Master;
using playerdata_testing::Table;

// Friendship levels 0, 1 and 2 at 0, 3 and 5 presents.
class CharacterRewardTest : public progression_testing::ProgressionScreenFixture {
protected:
    void SetUp() override {
        ProgressionScreenFixture::SetUp();
        // Each row holds its id, the level and the total of presents at which that level begins.
        Master().CharacterLevel = Table<CharacterLevelMaster>({{1, 0, 0}, {2, 1, 3}, {3, 2, 5}});
    }
    CharacterRewardDialog& Open(int32_t characterId) {
        // The stack runs the given function during the push, so the resident is set before the
        // dialog is returned. The show animation is then finished, so that buttons can be tapped
        // at once.
        CharacterRewardDialog& dialog = Stack().Open<CharacterRewardDialog>(
            Nimbel::UI::GlobalCanvas::Prefabs().CharacterRewardDialog,
            [characterId](CharacterRewardDialog& opened) { opened.Show(characterId); });
        FinishAnimations();
        return dialog;
    }
    // The dialog leaves the stack only when its hide has ended, so this runs on until the stack is
    // empty and reports false if that takes too long.
    bool Closed() {
        return RunUntil([] { return Nimbel::UI::GlobalCanvas::UIStack().Empty(); }, 120);
    }
    static std::vector<int32_t> Levels(const std::vector<CharacterRewardCellData>& cells) {
        std::vector<int32_t> levels;
        for (const auto& cell : cells) levels.push_back(cell.Master->level);
        return levels;
    }
};

// Progress within the level toward the next one, or MAX with a full bar at the top; a level without its
// row counts from 0.
TEST_F(CharacterRewardTest, TheProgressCountsPresentsWithinTheLevelOrReadsMax) {
    const struct {
        const char* name;
        std::vector<CharacterLevelMaster> levels;
        CharacterSaveData resident;
        const char* level;
        const char* progress;
        float rate;
    } cases[] = {
        {"4 presents at level 1", {{1, 0, 0}, {2, 1, 3}, {3, 2, 5}}, {8, 1, 4}, "1", "1/2", 0.5f},
        {"none yet", {{1, 0, 0}, {2, 1, 3}, {3, 2, 5}}, {8, 0, 0}, "0", "0/3", 0.0f},
        {"the top level", {{1, 0, 0}, {2, 1, 3}, {3, 2, 5}}, {8, 2, 9}, "2", "MAX", 1.0f},
        {"no row for the resident's level", {{1, 0, 0}, {3, 2, 5}}, {8, 1, 4}, "1", "4/5", 0.8f},
        {"no table rows at all", {}, {8, 3, 4}, "3", "MAX", 1.0f},
    };
    // At level 1 with 4 presents, level 1 begins at 3 and level 2 at 5, which gives (4 - 3) / (5 -
    // 3) = 1/2. Without the row for level 1 the start is 0 and the same presents read 4/5. With no
    // row for a next level there is nothing to count toward, hence MAX even for an empty table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Master().CharacterLevel = Table<CharacterLevelMaster>(c.levels);
        const CharacterRewardState state = CharacterRewardModel::StateOf(c.resident);
        EXPECT_EQ(state.LevelText, c.level);
        EXPECT_EQ(state.ProgressText, c.progress);
        EXPECT_FLOAT_EQ(state.ProgressRate, c.rate);
    }
}

// The rewards still to come first, then those reached, each by level; rows of other residents are left
// out and rows for every resident (0) are in.
TEST_F(CharacterRewardTest, TheListPutsTheRewardsToComeFirst) {
    Master().CharacterReward = Table<CharacterRewardMaster>({
        {1, 8, 5, 1, 1, 1},
        {2, 8, 2, 2, 0, 0},
        {3, 0, 4, 3, 0, 0},
        {4, 9, 1, 4, 0, 0},
        {5, 8, 1, 4, 0, 0},
    });
    // Row 4 belongs to resident 9 and drops out, which leaves levels 5, 2, 4 and 1. At level 3 the
    // unreached 4 and 5 come first, then the reached 1 and 2.
    const std::vector<CharacterRewardCellData> cells = CharacterRewardModel::Cells(8, 3);
    EXPECT_EQ(Levels(cells), (std::vector<int32_t>{4, 5, 1, 2}));
    std::vector<bool> achieved;
    for (const auto& cell : cells) achieved.push_back(cell.Achieved);
    EXPECT_EQ(achieved, (std::vector<bool>{false, false, true, true}));
    // At level 5 the reward for level 5 counts as reached too, so a single group remains, sorted
    // by level.
    EXPECT_EQ(Levels(CharacterRewardModel::Cells(8, 5)), (std::vector<int32_t>{1, 2, 4, 5}));
}

// The dialog of a resident never looked at: its record is made at level 0, the list shows a cell of
// 155 for each reward with its texts and pictures, and the close button, the back key and a tap around
// the window each close it.
TEST_F(CharacterRewardTest, TheDialogShowsTheResidentsRewardsAndCloses) {
    ShipPictures("Tutorial", {"8", "icon_material_3"});
    // Item 1 is a material with number 3. The first reward points to it by id, and the cell must
    // go through this row to find its name and icon.
    Master().Item = Table<ItemMaster>({ItemMaster(1, 5, 3)});
    Master().CharacterReward = Table<CharacterRewardMaster>({
        {1, 8, 1, 1, 1, 2},
        {2, 8, 1, 2, 0, 0},
        {3, 8, 2, 3, 0, 0},
        {4, 0, 2, 4, 0, 0},
    });
    // Makes sure that the record found after opening was made by the dialog and not by the
    // fixture.
    ASSERT_FALSE(User().Character->Exist(8));
    CharacterRewardDialog& dialog = Open(8);
    ASSERT_TRUE(User().Character->Exist(8));
    EXPECT_EQ(User().Character->GetCharacter(8), CharacterSaveData(8, 0, 0));

    const CharacterRewardView::Parts& parts = dialog.View()->GetParts();
    EXPECT_EQ(parts.levelText->GetText(), "0");
    EXPECT_EQ(parts.progressText->GetText(), "0/3");
    EXPECT_EQ(NameOf(parts.stand->GetSprite()), "8");
    engine::RecycledList& list = *parts.list;
    ASSERT_EQ(list.NumberOfCells(), 4);
    // Four cells take 620, less than the list's height of 760, so all of them are built at once
    // and can be fetched by index below. More rewards could leave some without a cell.
    EXPECT_FLOAT_EQ(list.ContentSize(), 4 * 155.0f);
    std::vector<const CharacterRewardCell*> cells;
    for (int32_t i = 0; i < 4; ++i) {
        auto* cell = dynamic_cast<const CharacterRewardCell*>(list.GetCellViewAtDataIndex(i));
        ASSERT_NE(cell, nullptr) << i;
        cells.push_back(cell);
    }
    const std::string friendship = TextManager::Get("ui_friendship_level");
    // Nothing is reached yet, so the order is by level alone, and rewards of the same level keep
    // the order of their rows.
    const struct {
        std::string level;
        std::string text;
        std::string picture;
    } expected[] = {
        {friendship + "1", Word::ItemName(ItemType::Material, 3).Name.value_or(""), "icon_material_3"},
        {friendship + "1", TextManager::Get("ui_friendship_profile"), "profile"},
        // Map pictures come from the icon bundles only, none loaded here: the blank picture.
        {friendship + "2", TextManager::Get("ui_friendship_map"), "empty"},
        {friendship + "2", TextManager::Get("ui_friendship_emote"), "<none>"},
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        const CharacterRewardCell::Parts& cell = cells[i]->GetParts();
        EXPECT_EQ(cell.level->GetText(), expected[i].level);
        EXPECT_EQ(cell.text->GetText(), expected[i].text);
        // An emote sets only its text, so its picture never receives a sprite.
        EXPECT_EQ(NameOf(cell.picture->Image()->GetSprite()), expected[i].picture);
        EXPECT_FALSE(cell.get->ActiveSelf()) << "nothing reached at level 0";
    }

    ASSERT_TRUE(input.ClickButton(ButtonPath("CharacterRewardDialog", "Close")));
    ASSERT_TRUE(Closed());

    // Five presents meet the last threshold, which takes the resident to level 2, the top. The
    // dialog has to be opened again to show it.
    User().Character->GetCharacter(8).AddPresent(5);
    CharacterRewardDialog& top = Open(8);
    EXPECT_EQ(top.View()->GetParts().progressText->GetText(), "MAX");
    EXPECT_FLOAT_EQ(top.View()->GetParts().progressBar->GetGameObject().GetComponent<engine::Image>()->FillAmount(),
                    1.0f);
    // All four rewards are now reached, so the first cell is a level 1 reward and carries the
    // mark.
    auto* reached = dynamic_cast<const CharacterRewardCell*>(top.View()->GetParts().list->GetCellViewAtDataIndex(0));
    ASSERT_NE(reached, nullptr);
    EXPECT_TRUE(reached->GetParts().get->ActiveSelf());
    PressBack();
    ASSERT_TRUE(Closed());

    // Each way of closing gets a newly opened dialog, as the one before has already left the
    // stack.
    Open(8);
    input.Tap({40, 540});  // beside the window, on the dimmed area
    ASSERT_TRUE(Closed());
}

}  // namespace
