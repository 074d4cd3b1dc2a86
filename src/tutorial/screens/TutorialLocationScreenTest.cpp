/*
 * Opens the location window in tutorial mode over small master tables and checks what it lists,
 * selects and points at, then what go does. One test compares the new-spot and known-spot
 * openings; the other tries the wrong inputs, selects the guided spot and enters its stage. The
 * scene change is observed through the shared TransitionParameter, and the saved step through the
 * stored user data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "devserver/DevServer.h"
#include "engine/ui/RectTransform.h"
#include "masterdata/testing/MasterRows.h"
#include "playerdata/StaminaSave.h"
#include "playerdata/app/TransitionParameter.h"
#include "playerdata/testing/MasterTables.h"
#include "shop/reward/ItemIconList.h"
#include "store/ItemType.h"
#include "town/location/LocationCell.h"
#include "town/location/LocationPresenter.h"
#include "tutorial/testing/TutorialScreenFixture.h"

namespace {

using Nimbel::UI::GlobalCanvas;

// The window's name for Tap; the go and reward buttons are addressed below it under "Detail".
constexpr const char* kWindow = "LocationWindow";

// Location 1 holds the ordinary spot 11 and the tutorial spots 21, 22 and 23, each with a first stage;
// the guided spot 22's stage 221 asks three hearts and drops a booster, then a material.
class TutorialLocationScreenTest : public tutorial::testing::TutorialScreenFixture {
protected:
    // Each table holds a row that a careless lookup would pick up wrongly: an ordinary spot in the
    // same location, and a second-level stage for the guided spot.
    void SetUp() override {
        TutorialScreenFixture::SetUp();
        using namespace masterdata::testing;
        using playerdata_testing::Master;
        using playerdata_testing::Table;
        Master().Location = Table<LocationMaster>({LocationRow{.id = 1}});
        // Spot 11 shares the location but has no tutorial mark, so filtering by location alone
        // would list four cells instead of three.
        Master().Spot = Table<SpotMaster>({
            SpotRow{.id = 11, .location_id = 1},
            SpotRow{.id = 21, .location_id = 1, .tutorial = 1, .resource_id = 7},
            SpotRow{.id = 22, .location_id = 1, .tutorial = 1, .resource_id = 8},
            SpotRow{.id = 23, .location_id = 1, .tutorial = 1, .resource_id = 9},
        });
        // Stage 222, of level 2, stands before 221, of level 1: taking the guided spot's first row
        // instead of its first level would enter 222.
        Master().SpotStage = Table<SpotStageMaster>({
            StageRow{.id = 111, .spot_id = 11, .level = 1, .file_ids = {1}},
            StageRow{.id = 211, .spot_id = 21, .level = 1, .file_ids = {1}},
            StageRow{.id = 222, .spot_id = 22, .level = 2, .file_ids = {1}},
            StageRow{.id = 221,
                     .spot_id = 22,
                     .level = 1,
                     .file_ids = {1},
                     .required_count = 3,
                     .drop_group_id = 6},
            StageRow{.id = 231, .spot_id = 23, .level = 1, .file_ids = {1}},
        });
        const auto type = [](ItemType t) { return static_cast<std::int32_t>(t); };
        Master().Item = Table<ItemMaster>({
            ItemRow{.id = 401, .item_type = type(ItemType::Booster), .item_number = 1},
            ItemRow{.id = 301, .item_type = type(ItemType::Material), .item_number = 1},
        });
        // Both rows belong to drop group 6, the one stage 221 names, and their counts differ so
        // that a mix-up shows.
        Master().SpotDropGroup = Table<SpotDropGroupMaster>({
            SpotDropGroupRow{.id = 1, .drop_group_id = 6, .drop_item_id = 401, .drop_count = 1},
            SpotDropGroupRow{.id = 2, .drop_group_id = 6, .drop_item_id = 301, .drop_count = 2},
        });
        *User().Heart = StaminaSave::Create(5, 600);
        // All five hearts are spent while stage 221 asks three, so entering can succeed only if
        // the tutorial does not ask for them.
        User().Heart->Consume(5);
        // This object is shared across tests; clearing it makes an Id of 0 mean that no stage has
        // been entered.
        TransitionParameter::Instance().StageData = {};
    }

    // Location 1, guided spot 22 and puzzle rule 2 are the same for both tests; only the new-spot
    // flag varies.
    LocationPresenter& Open(bool isNewSpot) {
        LocationPresenter& window = Stack().Open<LocationPresenter>(
            GlobalCanvas::Prefabs().LocationWindow,
            [isNewSpot](LocationPresenter& opened) { opened.ShowTutorial(1, 22, 2, isNewSpot); });
        EXPECT_TRUE(FinishAnimations());
        return window;
    }
    static const LocationView::Parts& Window(LocationPresenter& window) { return window.View()->GetParts(); }
    // Throws when the row has no view, so the test fails with the row's index instead of
    // dereferencing null.
    static LocationCell& Cell(LocationPresenter& window, std::int32_t index) {
        auto* cell = dynamic_cast<LocationCell*>(Window(window).scroller->GetCellViewAtDataIndex(index));
        if (!cell) throw std::logic_error("cell " + std::to_string(index) + " is not on screen");
        return *cell;
    }
    // Each cell's title, and which cell wears the selection frame.
    static std::vector<std::string> Titles(LocationPresenter& window) {
        std::vector<std::string> titles;
        // Three is the number of tutorial spots; a shorter list makes Cell throw.
        for (int i = 0; i < 3; ++i) titles.push_back(Cell(window, i).GetParts().title->GetText());
        return titles;
    }
    // Gives the first framed row, or -1 when none is framed, which no expected index matches.
    static std::int32_t Framed(LocationPresenter& window) {
        for (int i = 0; i < 3; ++i) {
            if (Cell(window, i).GetTransform().Find("SelectFrame")->GetGameObject().ActiveSelf()) return i;
        }
        return -1;
    }
    // HasUIGuide is asked first, so Guide is not called on a cell that has none.
    static std::vector<bool> CellGuides(LocationPresenter& window) {
        std::vector<bool> shown;
        for (int i = 0; i < 3; ++i)
            shown.push_back(Cell(window, i).HasUIGuide() && GuideShown(Cell(window, i).Guide()));
        return shown;
    }
    static bool GoGuide(LocationPresenter& window) { return GuideShown(window.View()->Guide()); }
    void TapCell(LocationPresenter& window, std::int32_t index) { TapOn(Cell(window, index)); }
};

// Runs both openings over the same tables, so the differences come from the flag alone.
TEST_F(TutorialLocationScreenTest, OpensOnTheTutorialSpotsAsTheStepAsks) {
    struct Case {
        bool isNewSpot;
        std::vector<std::string> titles;
        std::int32_t selected;
        std::vector<bool> cellGuides;
        bool goGuide;
    };
    // A new spot opens all three titles, selects row 0 and puts the arrow on row 1. A known spot
    // hides the other titles, selects row 1 and has the arrow at go instead.
    const Case cases[] = {
        {true, {"spot_21", "spot_22", "spot_23"}, 0, {false, true, false}, false},
        {false, {"???", "spot_22", "???"}, 1, {false, false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isNewSpot ? "a new spot" : "a known spot");
        LocationPresenter& window = Open(c.isNewSpot);
        EXPECT_EQ(window.Model(), nullptr);
        EXPECT_EQ(Window(window).locationTitle->GetText(), "location_1");
        EXPECT_FALSE(Window(window).scroller->Draggable());
        EXPECT_EQ(Titles(window), c.titles) << "the ordinary spot 11 is not listed";
        EXPECT_EQ(Framed(window), c.selected);
        // The detail side must name the same spot as the framed row, "spot_21" in the first case
        // and "spot_22" in the second.
        EXPECT_EQ(Window(window).stageTitle->GetText(), c.titles[static_cast<std::size_t>(c.selected)]);
        EXPECT_EQ(CellGuides(window), c.cellGuides);
        EXPECT_EQ(GoGuide(window), c.goGuide);
        // The y of row 0 minus that of row 1 is the row height, positive because later rows lie
        // lower.
        const float rowStep =
            engine::RectTransform::Of(Cell(window, 0).GetGameObject())->AnchoredPosition().y -
            engine::RectTransform::Of(Cell(window, 1).GetGameObject())->AnchoredPosition().y;
        EXPECT_FLOAT_EQ(rowStep, 130);
        // Removes the window and lets a frame pass, so the next case starts from an empty stack.
        Stack().Clear();
        RunFrames(1);
    }
}

TEST_F(TutorialLocationScreenTest, OnlyTheGuidedSpotCanBeSelectedAndGoEntersItWithoutHearts) {
    LocationPresenter& window = Open(true);
    // Another spot, go on a spot that is not guided, and every way out but go are ignored.
    TapCell(window, 2);
    // The button accepts the tap, but spot 21 is selected and is not guided, so EnterStage returns
    // at once.
    ASSERT_TRUE(Tap(kWindow, "Detail/GoButton"));
    ASSERT_TRUE(Tap(kWindow, "Close"));
    ASSERT_TRUE(Tap(kWindow, "Detail/RewardButton"));
    _input.Tap({20, 20});
    PressBack();
    // Time for a wrongly accepted input to take effect before the checks.
    RunFrames(30);
    EXPECT_EQ(Top<LocationPresenter>(), &window);
    EXPECT_EQ(Framed(window), 0);
    // No stage was handed over and the tutorial is still at step 1, so the early tap on go neither
    // entered nor advanced anything.
    EXPECT_EQ(TransitionParameter::Instance().StageData.Id, 0);
    EXPECT_EQ(User().Tutorial->TutorialId(), 1);

    // Row 1 is spot 22: the frame, the detail title and the arrow all have to follow this one tap.
    TapCell(window, 1);
    EXPECT_EQ(Framed(window), 1);
    EXPECT_EQ(Window(window).stageTitle->GetText(), "spot_22");
    EXPECT_EQ(CellGuides(window), (std::vector<bool>{false, false, false})) << "the arrow moved to go";
    EXPECT_TRUE(GoGuide(window));
    const auto& rewards = Window(window).rewardItemList->Icons();
    ASSERT_EQ(rewards.size(), 2u) << "every drop, in table order";
    // Type, number and count: item 401 drops once and item 301 twice, as the drop group's rows
    // say.
    EXPECT_EQ(rewards[0]->Item(), (ItemData{ItemType::Booster, 1, 1}));
    EXPECT_EQ(rewards[1]->Item(), (ItemData{ItemType::Material, 1, 2}));

    ASSERT_TRUE(Tap(kWindow, "Detail/GoButton"));
    const TransitionParameter::Stage& stage = TransitionParameter::Instance().StageData;
    EXPECT_EQ(stage.Id, 221);
    EXPECT_EQ(stage.ModeType, PuzzleModeType::Word);
    EXPECT_EQ(stage.TutorialPuzzleRule, 2);
    // Zero before and zero after, so nothing was taken and nothing was refilled to let the player
    // in.
    EXPECT_EQ(User().Heart->CalcCurrentStamina(), 0);
    // Reads the stored copy, because the user in memory would show step 2 even if the save had
    // been left out.
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Tutorial->TutorialId(), 2) << "the next step is saved by the time the change starts";
    EXPECT_TRUE(Server().Requests().empty());
}

}  // namespace
