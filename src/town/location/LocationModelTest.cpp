/*
 * Tests LocationModel directly, without a window or a list. Each test prepares the user's save,
 * calls Start to build and initialise a model, then compares its cells and the events recorded by
 * the fixture. Location 1 lists spots 11, 12 and 13 at indices 0, 1 and 2, and the expected
 * indices rest on that order. The drop preview is static and is tested with hand-made rows
 * instead.
 */
#include "town/location/LocationModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/Subscription.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/TransitionParameter.h"
#include "playerdata/puzzle/PuzzleModeSave.h"
#include "playerdata/puzzle/SpotSave.h"
#include "town/testing/LocationRows.h"
#include "town/testing/TownFixture.h"

namespace {

using Spots = std::vector<std::int32_t>;

// The model's rules on their own, without frames, over the rows of town/testing/LocationRows.h.
class LocationModelTest : public town::testing::TownFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, and the location rows are then set on top of it.
        TownFixture::SetUp();
        town::testing::SetLocationRows();
    }

    // Starts a model of the location, recording what it raises.
    LocationModel& Start(std::int32_t locationId, std::int32_t markSpotId = 0) {
        model = std::make_unique<LocationModel>();
        model->LocationId = locationId;
        model->MarkSpotId = markSpotId;
        // The subscriptions come before Init, because Init raises the opening events before it
        // returns and completes this one.
        watching.push_back(model->OnInit().Subscribe([this](std::int32_t id) { inits.push_back(id); }));
        watching.push_back(
            model->OnMarkSpot().Subscribe([this](std::int32_t index) { marks.push_back(index); }));
        watching.push_back(model->OnSelectSpot().Subscribe(
            [this](const LocationCellData& cell) { selectedSpots.push_back(cell.SpotId); }));
        watching.push_back(
            model->OnSelectCell().Subscribe([this](std::int32_t index) { selectedCells.push_back(index); }));
        model->Init();
        return *model;
    }
    static SpotSave& Spot() { return *User().Spot; }

    std::unique_ptr<LocationModel> model;
    // These grow over successive Start calls, so a test that starts several models, or wants only
    // later events, clears them first.
    std::vector<std::int32_t> inits, marks, selectedSpots, selectedCells;
    // Declared last and so destroyed first, before the vectors the handlers write to and before
    // the model.
    std::vector<engine::Subscription> watching;
};

// Covers three states side by side: 11 at level 2 with a further level, 12 at its highest level,
// and 13 not held.
TEST_F(LocationModelTest, ReleasedSpotsCarryTheirProgressAndLockedOnesOnlyTheirId) {
    Spot().SetSpotLevel(11, 2);
    Spot().SetPlayCount(11, 3);
    User().PuzzleMode->SetPuzzleMode(11, PuzzleModeType::Shadow);
    Spot().AddSpot(12);  // new, at level 1, its highest
    Start(1);

    const auto& cells = model->Data();
    ASSERT_EQ(cells.size(), 3u) << "the tutorial spot is not listed";
    const LocationCellData& first = cells[0];
    EXPECT_EQ(first.SpotId, 11);
    // Level 2 of spot 11 is stage row 112; the heart cost and rewards below come from that same
    // row.
    EXPECT_EQ(first.StageId, 112);
    EXPECT_EQ(first.StageLevel, 2);
    EXPECT_EQ(first.PlayCount, 3);
    EXPECT_EQ(first.PlayCountMax, 6) << "the next level's plays";
    EXPECT_EQ(first.RequiredHeart, 3);
    EXPECT_EQ(first.RewardList, (std::vector<ItemData>{{ItemType::Material, 3, 4}}));
    EXPECT_EQ(first.ModeType, PuzzleModeType::Shadow);
    EXPECT_EQ(first.ResourceId, 7);
    // Init selected index 0, and selecting a cell clears its new mark.
    EXPECT_FALSE(first.IsNewLocation);

    const LocationCellData& highest = cells[1];
    EXPECT_EQ(highest.StageId, 121);
    // No row exists for level 2 of spot 12, so the goal falls back to 0.
    EXPECT_EQ(highest.PlayCountMax, 0);
    EXPECT_EQ(highest.ModeType, PuzzleModeType::Word);
    EXPECT_TRUE(highest.IsNewLocation) << "not selected yet";

    const LocationCellData& locked = cells[2];
    EXPECT_EQ(locked.SpotId, 13);
    EXPECT_EQ(locked.StageId, 0);
    EXPECT_EQ(locked.StageLevel, 0);
    EXPECT_TRUE(locked.RewardList.empty());
    // The spot's own resource id is also left out while it is locked, though it does not depend on
    // the level.
    EXPECT_EQ(locked.ResourceId, 0);
    EXPECT_EQ(inits, std::vector<std::int32_t>{1});
}

TEST_F(LocationModelTest, TheDropPreviewTakesFiveMaterialsPresentsHeartsAndRubiesInThatOrder) {
    using Drops = std::vector<std::shared_ptr<const SpotDropGroupMaster>>;
    // CreateDropItemList reads just the item id and the count, so the other columns are zero.
    const auto drop = [](std::int32_t item, std::int32_t count) {
        return std::make_shared<const SpotDropGroupMaster>(0, 0, item, count, 0);
    };
    struct Case {
        const char* name;
        Drops drops;
        std::vector<ItemData> shown;
    };
    // In the first case three materials (301, 302, 303) and two presents (801, 802) fill the five
    // places, so heart 201 and ruby 101 fall away although they stand earlier in the rows. In the
    // second, 401 and 999 vanish and heart 201 moves ahead of ruby 101.
    const Case cases[] = {
        {"more than five: the first five by kind",
         {drop(401, 1), drop(301, 2), drop(101, 5), drop(801, 1), drop(201, 1), drop(302, 3), drop(303, 1),
          drop(802, 2)},
         {{ItemType::Material, 1, 2},
          {ItemType::Material, 2, 3},
          {ItemType::Material, 3, 1},
          {ItemType::Present, 1, 1},
          {ItemType::Present, 2, 2}}},
        {"hearts before rubies, boosters and unknown items never",
         {drop(101, 5), drop(401, 1), drop(999, 1), drop(201, 2)},
         {{ItemType::Heart, 1, 2}, {ItemType::Ruby, 1, 5}}},
        {"none", {}, {}},
    };
    // The trace names the failing case, since the cases share one expectation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LocationModel::CreateDropItemList(c.drops), c.shown);
    }
}

TEST_F(LocationModelTest, TheFirstSelectionFollowsTheMarkAndNeverALockedCell) {
    struct Case {
        const char* name;
        Spots held;
        std::int32_t location;
        std::int32_t mark;
        std::int32_t selected;
        std::vector<std::int32_t> marks;
    };
    // The mark and the selection are checked apart. With 11 held and 13 marked, the mark event
    // carries index 2 while the selection stays at -1. Mark 14 is not in the list, so index 0 is
    // selected and no mark is raised.
    const Case cases[] = {
        {"first released, no mark", {11, 12}, 1, 0, 0, {}},
        {"a marked spot", {11, 12}, 1, 12, 1, {1}},
        {"a marked spot not listed (the tutorial's)", {11, 12}, 1, 14, 0, {}},
        {"a marked locked spot is pointed at but not selected", {11}, 1, 13, -1, {2}},
        {"the first spot locked", {12}, 1, 0, -1, {}},
        {"no spots", {11}, 2, 11, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh save per case, or spots held in an earlier case would still be unlocked in the
        // next.
        User().Spot = std::make_shared<SpotSave>();
        for (std::int32_t spot : c.held) Spot().AddSpot(spot);
        marks.clear();
        selectedCells.clear();
        Start(c.location, c.mark);
        EXPECT_EQ(model->SelectedIndex(), c.selected);
        EXPECT_EQ(marks, c.marks);
        // A refused selection must raise no event at all, rather than one carrying -1.
        EXPECT_EQ(selectedCells,
                  c.selected < 0 ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{c.selected});
    }
}

TEST_F(LocationModelTest, SelectingANewSpotTakesItsNewMarkForGoodAndLockedCellsStayUnselected) {
    Spot().AddSpot(11);
    Spot().AddSpot(12);
    // Shows that the save found after Start was written by the selection made in Init.
    ASSERT_FALSE(UserSave::Exist());
    Start(1);
    EXPECT_EQ(Spot().NewSpotList(), std::vector<std::int32_t>{12}) << "the first was selected at once";
    EXPECT_TRUE(UserSave::Exist()) << "saved at once";

    // Index 1 is spot 12, the one still marked new.
    model->SelectCell(1);
    EXPECT_TRUE(Spot().NewSpotList().empty());
    EXPECT_FALSE(model->Data()[1].IsNewLocation);

    // Drops the two selections already recorded, so that whatever appears next comes from the
    // loop.
    selectedSpots.clear();
    // Index 2 is the locked spot 13, 3 is one past the end, and -1 lies below the range.
    for (std::int32_t index : {2, 3, -1}) model->SelectCell(index);
    EXPECT_TRUE(selectedSpots.empty());
    EXPECT_EQ(model->SelectedIndex(), 1);
}

// Being held and being enterable are separate: the lock follows the level, entering also needs a
// stage id.
TEST_F(LocationModelTest, GoAndRewardActOnlyOnAReleasedSpotWithItsStageRow) {
    // Spot 13 is held but has no stage row: it is selected, shows its level and cannot be entered.
    Spot().AddSpot(13);
    // Marking 13 is what selects it; without the mark Init would try index 0, which is locked
    // here.
    Start(1, 13);
    ASSERT_EQ(model->SelectedIndex(), 2);
    const LocationCellData& held = model->Data()[2];
    EXPECT_EQ(held.StageLevel, 1);
    EXPECT_EQ(held.StageId, 0);
    EXPECT_EQ(held.RequiredHeart, 0);
    EXPECT_TRUE(held.RewardList.empty());
    EXPECT_EQ(model->EnterableCell(), nullptr);

    // Cleared so that an id of 0 at the end shows that no stage was handed to the puzzle.
    TransitionParameter::Instance().StageData = {};
    *User().Heart = StaminaSave::Create(5, 600);
    model->EnterStage();
    model->ShowReward();  // no canvas here: a dialog opened would fail
    EXPECT_EQ(TransitionParameter::Instance().StageData.Id, 0);

    // The counterpart: spot 11 at level 1 has row 111, so the new model's first cell can be
    // entered.
    Spot().AddSpot(11);
    Start(1);
    ASSERT_NE(model->EnterableCell(), nullptr);
    EXPECT_EQ(model->EnterableCell()->StageId, 111);
}

}  // namespace
