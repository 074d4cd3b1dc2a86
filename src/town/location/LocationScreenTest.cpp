/*
 * Drives the location window, the reward dialog and the story dialog with simulated taps, the back
 * key and stepped frames, then checks the texts, sprites and marks shown and the player data
 * behind them. The fixture subscribes to two streams of the map, so a tap on the map or a focused
 * spot ends in an opened window. Each test that opens it that way first puts its spots into the
 * save. The story test calls its dialog directly, and the tutorial test opens the window itself
 * with a small scripted model in place of the usual one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "app/dialogs/CommonMessage.h"
#include "app/guide/UIGuide.h"
#include "app/stack/GlobalCanvas.h"
#include "engine/rx/Subject.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TestBundles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/StaminaSave.h"
#include "playerdata/app/TransitionParameter.h"
#include "playerdata/puzzle/PuzzleModeSave.h"
#include "playerdata/puzzle/SpotSave.h"
#include "shop/ShopRegistration.h"
#include "shop/reward/DropItemListIcon.h"
#include "town/TownServices.h"
#include "town/location/LocationPresenter.h"
#include "town/location/LocationRewardDialog.h"
#include "town/location/LocationScenarioDialog.h"
#include "town/testing/LocationRows.h"
#include "town/testing/MapSceneFixture.h"

namespace {

using Nimbel::UI::GlobalCanvas;

constexpr const char* kWindow = "LocationWindow";

// The location window opened from the town as the home screen opens it: a tap on a location, or a spot
// mark reported by the map once it has centred on the spot. Rows of town/testing/LocationRows.h.
class LocationScreenTest : public town::testing::MapSceneFixture {
protected:
    // Prepares the scene before it subscribes, because the subscriptions are made on the presenter
    // that the base fixture provides.
    void SetUp() override {
        // The reward lists' cells.
        options.folders = ShopRegistration::Folders;
        MapSceneFixture::SetUp();
        town::testing::SetLocationRows();
        LoadIcons("icon", {"spot_7", "spot_8"});
        // The subscription is kept in the fixture's list so that it lasts beyond this call. The
        // inner lambda copies the id, which is all it needs to fill the window.
        watching.push_back(presenter().OnTouchLocation().Subscribe([](std::int32_t id) {
            Stack().Open<LocationPresenter>(GlobalCanvas::Prefabs().LocationWindow,
                                            [id](LocationPresenter& window) { window.Show(id); });
        }));
        // The map reports only a spot id, so the owning location is looked up in the master table.
        // A test that adds spots must therefore replace that table before it focuses one of them.
        watching.push_back(presenter().OnOpenLocationWithMark().Subscribe([](std::int32_t spotId) {
            const auto spot = playerdata_testing::Master().Spot->ByID(spotId);
            // This callback borrows spot and spotId by reference, so it has to run before Open
            // returns.
            Stack().Open<LocationPresenter>(
                GlobalCanvas::Prefabs().LocationWindow,
                [&](LocationPresenter& window) { window.ShowWithMarkSpot(spot->location_id, spotId); });
        }));
    }

    // Taps the map at a fixed world position, lets the opening animation end and returns the
    // window on top of the stack. It throws when there is none, because a fatal gtest assertion
    // cannot be used in a function that returns a value.
    LocationPresenter& OpenFromTown() {
        TapWorld({1, 1, 0});
        EXPECT_TRUE(FinishAnimations());
        LocationPresenter* window = Top<LocationPresenter>();
        if (!window) throw std::logic_error("no location window");
        return *window;
    }
    static const LocationView::Parts& Window(LocationPresenter& window) { return window.View()->GetParts(); }
    // Gives null for an index whose cell has no view at the moment, which is how the tests tell
    // that a cell is scrolled out of sight. Fetch the cell again after a selection, since
    // selecting reloads the list.
    static LocationCell* Cell(LocationPresenter& window, std::int32_t index) {
        return dynamic_cast<LocationCell*>(Window(window).scroller->GetCellViewAtDataIndex(index));
    }
    // Returns title, level, lock state and new mark, in that order. The cell is not checked for
    // null, so the index must be on screen.
    static std::vector<std::string> ShownCell(LocationPresenter& window, std::int32_t index) {
        const LocationCell::Parts& parts = Cell(window, index)->GetParts();
        return {parts.title->GetText(), parts.lv->GetText(),
                parts.lockedBase->ActiveSelf() ? "locked" : "released",
                parts.newMark->ActiveSelf() ? "new" : ""};
    }
    // The order is word, silhouette, darkness; the Shadow mode lights the third one, so it reads
    // as false, false, true.
    static std::vector<bool> Modes(LocationPresenter& window) {
        const auto& parts = Window(window);
        return {parts.typeWord->ActiveSelf(), parts.typeSilhouette->ActiveSelf(),
                parts.typeDarkness->ActiveSelf()};
    }
    // Reads the fill of the image on the progress bar's own object, a fraction such as 0.5 for 3
    // plays of 6.
    static float Bar(LocationPresenter& window) {
        return Window(window).stageProgress->GetGameObject().GetComponent<engine::Image>()->FillAmount();
    }
    static bool Framed(LocationPresenter& window, std::int32_t index) {
        return Cell(window, index)
            ->GetGameObject()
            .GetTransform()
            .Find("SelectFrame")
            ->GetGameObject()
            .ActiveSelf();
    }
    ::testing::AssertionResult TapCell(LocationPresenter& window, std::int32_t index) {
        // A cell out of sight is reported as a failed assertion rather than dereferenced. Success
        // means only that the tap was sent, not that the cell was selected.
        LocationCell* cell = Cell(window, index);
        if (!cell) return ::testing::AssertionFailure() << "cell " << index << " is not on screen";
        _input.Tap(
            engine::testing::InputDriver::ScreenCenterOf(*engine::RectTransform::Of(cell->GetGameObject())));
        RunFrames(1);
        return ::testing::AssertionSuccess();
    }
    // HasUIGuide is asked first, so Guide() is followed only for a cell that has one. The arrow's
    // visibility is that of its Container child, not of the guide object itself.
    static bool GuideShown(LocationCell& cell) {
        return cell.HasUIGuide() &&
               cell.Guide()->GetTransform().Find("Container")->GetGameObject().ActiveSelf();
    }
    static SpotSave& Spot() { return *User().Spot; }
};

// The save gives the three cells different states: spot 11 is at level 2 with 3 plays, spot 12 is
// newly added, and the third is left locked. The window must open on the first, move to the second
// on a tap and ignore a tap on the third.
TEST_F(LocationScreenTest, ATappedLocationOpensOnItsFirstReleasedSpotAndTapsSelectReleasedSpots) {
    Spot().SetSpotLevel(11, 2);
    Spot().SetPlayCount(11, 3);
    User().PuzzleMode->SetPuzzleMode(11, PuzzleModeType::Shadow);
    Spot().AddSpot(12);
    LocationPresenter& window = OpenFromTown();
    const LocationView::Parts& parts = Window(window);

    EXPECT_EQ(parts.locationTitle->GetText(), "location_1");
    EXPECT_EQ(parts.stageTitle->GetText(), "spot_11");
    EXPECT_EQ(parts.stageLevel->GetText(), "Lv.2");
    EXPECT_FLOAT_EQ(Bar(window), 0.5f) << "3 of the next level's 6 plays";
    EXPECT_EQ(Modes(window), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(parts.cost->GetText(), "3");
    EXPECT_EQ(SpriteName(parts.stageImage->GetSprite()), "spot_7");
    ASSERT_EQ(parts.rewardItemList->Icons().size(), 1u);
    EXPECT_EQ(parts.rewardItemList->Icons()[0]->Item(), (ItemData{ItemType::Material, 3, 4}));

    using Texts = std::vector<std::string>;
    // Spot 11 got its level directly and carries no new mark, while spot 12 went through AddSpot
    // and does. The locked cell hides both its name and its level.
    EXPECT_EQ(ShownCell(window, 0), (Texts{"spot_11", "Lv.2", "released", ""}));
    EXPECT_EQ(ShownCell(window, 1), (Texts{"spot_12", "Lv.1", "released", "new"}));
    EXPECT_EQ(ShownCell(window, 2), (Texts{"???", "", "locked", ""}));
    const auto y = [&](std::int32_t index) {
        return engine::RectTransform::Of(Cell(window, index)->GetGameObject())->AnchoredPosition().y;
    };
    // The y axis points up, so the first cell has the larger value and the difference is one cell
    // height.
    EXPECT_FLOAT_EQ(y(0) - y(1), 130);
    EXPECT_TRUE(Framed(window, 0));

    // The highest level: its level, and the bar as it was.
    ASSERT_TRUE(TapCell(window, 1));
    EXPECT_EQ(parts.stageTitle->GetText(), "spot_12");
    EXPECT_EQ(parts.stageLevel->GetText(), "Lv.1");
    EXPECT_FLOAT_EQ(Bar(window), 0.5f);
    EXPECT_EQ(Modes(window), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(parts.cost->GetText(), "1");
    EXPECT_TRUE(parts.rewardItemList->Icons().empty());
    EXPECT_TRUE(Spot().NewSpotList().empty()) << "its new mark is gone for good";
    // The list was drawn again: the new cells show the new selection.
    EXPECT_EQ(ShownCell(window, 1)[3], "");
    EXPECT_TRUE(Framed(window, 1));
    EXPECT_FALSE(Framed(window, 0));

    // The tap itself succeeds because the locked cell is on screen; the selection has to stay at
    // index 1.
    ASSERT_TRUE(TapCell(window, 2));
    EXPECT_EQ(parts.stageTitle->GetText(), "spot_12") << "a locked cell is never selected";
    EXPECT_EQ(window.Model()->SelectedIndex(), 1);

    // Closing takes some frames, so the stack is polled for up to 120 of them instead of being
    // checked at once.
    ASSERT_TRUE(Tap(kWindow, "Close"));
    EXPECT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
}

TEST_F(LocationScreenTest, EachPuzzleModeShowsItsOwnMark) {
    Spot().AddSpot(11);
    LocationPresenter& window = OpenFromTown();
    // Each expected row lists the marks in the order that Modes returns them.
    const std::tuple<PuzzleModeType, std::vector<bool>> cases[] = {
        {PuzzleModeType::Word, {true, false, false}},
        {PuzzleModeType::Silhouette, {false, true, false}},
        {PuzzleModeType::Shadow, {false, false, true}},
    };
    for (const auto& [mode, marks] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Works on a copy of the first cell's data and hands it straight to the view, so one
        // window can go through the modes in turn without touching the model or the save. This
        // also checks that selecting a mode switches the previous mark off.
        LocationCellData data = window.Model()->Data()[0];
        data.ModeType = mode;
        window.View()->SelectSpot(data);
        EXPECT_EQ(Modes(window), marks);
    }
}

// Level 2 of spot 11 costs 3 hearts. The save starts with 3 and one is consumed, so the first go
// meets 2 and must be refused; recovering one makes the second go succeed.
TEST_F(LocationScreenTest, GoStartsThePuzzleWithTheRequiredHeartsAndTellsOfAShortageOtherwise) {
    Spot().SetSpotLevel(11, 2);
    User().PuzzleMode->SetPuzzleMode(11, PuzzleModeType::Silhouette);
    *User().Heart = StaminaSave::Create(3, 600);
    User().Heart->Consume(1);
    LocationPresenter& window = OpenFromTown();
    // Clears the shared stage data, so an id of 0 after the first go proves that nothing was
    // handed over.
    TransitionParameter::Instance().StageData = {};

    ASSERT_TRUE(Tap(kWindow, "Detail/GoButton"));
    ASSERT_TRUE(FinishAnimations());
    auto* message = Top<CommonMessage>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(TopBody(), TextManager::Get("ui_heart_shortage_body"));
    EXPECT_EQ(message->GetParts().title->GetText(), "");
    EXPECT_EQ(TransitionParameter::Instance().StageData.Id, 0);
    ASSERT_TRUE(Tap(*message, "Ok"));
    // Compares addresses, so a window that was closed and opened anew would not pass.
    ASSERT_TRUE(RunUntil([&] { return Top<LocationPresenter>() == &window; }, 120)) << "the window stays";

    User().Heart->Recover(1, false);
    ASSERT_TRUE(FinishAnimations());
    ASSERT_TRUE(Tap(kWindow, "Detail/GoButton"));
    const TransitionParameter::Stage& stage = TransitionParameter::Instance().StageData;
    // This is the stage of spot 11 at level 2; at level 1 the same spot leads to stage 111.
    EXPECT_EQ(stage.Id, 112);
    EXPECT_EQ(stage.ModeType, PuzzleModeType::Silhouette);
    EXPECT_EQ(stage.TutorialPuzzleRule, 0);
    EXPECT_EQ(User().Heart->CalcCurrentStamina(), 3) << "the hearts are taken when play starts";
}

TEST_F(LocationScreenTest, NoReleasedSpotLeavesTheDetailEmptyAndGoAndRewardsDoNothing) {
    // Spot 12 is released, yet the window does not fall back to it when the first cell is locked.
    Spot().AddSpot(12);  // the first spot, 11, stays locked
    *User().Heart = StaminaSave::Create(5, 600);
    LocationPresenter& window = OpenFromTown();
    EXPECT_EQ(Window(window).stageTitle->GetText(), "");
    EXPECT_EQ(Window(window).cost->GetText(), "");
    EXPECT_EQ(Modes(window), (std::vector<bool>{false, false, false}));
    // With the stage data cleared, an id still at 0 below shows that go did not start anything.
    TransitionParameter::Instance().StageData = {};
    ASSERT_TRUE(Tap(kWindow, "Detail/GoButton"));
    ASSERT_TRUE(Tap(kWindow, "Detail/RewardButton"));
    RunFrames(2);
    EXPECT_EQ(Top<LocationPresenter>(), &window);
    EXPECT_EQ(TransitionParameter::Instance().StageData.Id, 0);
}

TEST_F(LocationScreenTest, AMarkedSpotFarDownIsPointedAtOnceOnScreenForThreeSeconds) {
    auto& master = playerdata_testing::Master();
    // The table holds its rows through pointers, so they are copied out by value before more are
    // added and a new table is built from the result.
    std::vector<SpotMaster> spots(master.Spot->Array().size());
    std::transform(master.Spot->Array().begin(), master.Spot->Array().end(), spots.begin(),
                   [](const auto& row) { return *row; });
    for (std::int32_t id = 15; id <= 30; ++id) {
        spots.push_back(masterdata::testing::SpotRow{.id = id, .location_id = 1});
        Spot().AddSpot(id);
    }
    // The table must be replaced before the spot is focused, because the opening looks up spot
    // 20's location in it.
    master.Spot = playerdata_testing::Table(std::move(spots));
    Spot().AddSpot(11);
    // Cells 0 .. 2 are spots 11 .. 13, then 15 .. 30: spot 20 is cell 8, below the six in sight.
    presenter().FocusSpot(20);
    // The map first has to centre on the spot before it reports it, so the window does not open in
    // the same frame as the request.
    RunFrames(60);
    LocationPresenter* opened = Top<LocationPresenter>();
    ASSERT_NE(opened, nullptr);
    LocationPresenter& window = *opened;
    ASSERT_TRUE(FinishAnimations());
    engine::RecycledList& list = *Window(window).scroller;
    EXPECT_EQ(window.Model()->SelectedIndex(), 8);
    // Selecting spot 20 does not scroll to it: its cell has no view yet, so the mark stays pending
    // and the player can still drag the list.
    EXPECT_EQ(Cell(window, 8), nullptr);
    RunFrames(10);
    EXPECT_TRUE(window.View()->NeedToMark()) << "waits for the cell to come on screen";
    EXPECT_TRUE(list.Draggable());

    // Scrolling by 3 cells of 130 puts cell 3 at the top, and with six in sight cell 8 is the last
    // one showing. One frame is then enough for the view's update to find it and start pointing.
    list.SetScrollPosition(3 * 130);
    RunFrames(1);
    EXPECT_FALSE(window.View()->NeedToMark());
    EXPECT_EQ(list.StartDataIndex(), 7) << "the cell before it at the top";
    EXPECT_FALSE(list.Draggable());
    LocationCell& cell = *Cell(window, 8);
    ASSERT_TRUE(GuideShown(cell));
    EXPECT_EQ(cell.Guide()->GetGameObject().GetComponent<engine::Canvas>()->SortingLayerName(),
              "PuzzleEffect");
    // At 60 frames a second the 170 frames stay just under the three seconds; the 12 more make
    // 182, or about 3.03 s, which is just past them.
    RunFrames(170);  // 2.83 s
    EXPECT_TRUE(GuideShown(cell));
    RunFrames(12);
    EXPECT_FALSE(GuideShown(cell));
    EXPECT_TRUE(list.Draggable());
}

TEST_F(LocationScreenTest, ClosingDuringThePointingEndsItAtOnce) {
    Spot().AddSpot(11);
    Spot().AddSpot(12);
    presenter().FocusSpot(12);
    RunFrames(60);
    ASSERT_NE(Top<LocationPresenter>(), nullptr);
    LocationPresenter& window = *Top<LocationPresenter>();
    RunFrames(2);
    LocationCell& cell = *Cell(window, 1);
    ASSERT_TRUE(GuideShown(cell));
    engine::RecycledList& list = *Window(window).scroller;
    // One second of the three has passed, so the close falls in the middle of the wait.
    RunFrames(60);
    ASSERT_TRUE(Tap(kWindow, "Close"));
    RunFrames(1);
    // The wait ended with the window's closing: the guide is left to go with the window.
    EXPECT_FALSE(list.Draggable());
    EXPECT_TRUE(GuideShown(cell));
    EXPECT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
}

// The spot is at level 1, so the drops are those of stage 111. The dialog splits them into
// materials and all the rest, and the order inside each list counts.
TEST_F(LocationScreenTest, TheRewardButtonShowsTheSelectedStagesDrops) {
    Spot().AddSpot(11);
    OpenFromTown();
    ASSERT_TRUE(Tap(kWindow, "Detail/RewardButton"));
    ASSERT_TRUE(FinishAnimations());
    auto* dialog = Top<LocationRewardDialog>();
    ASSERT_NE(dialog, nullptr);
    const RewardList::Parts& list = dialog->GetParts().rewardList->GetParts();
    std::vector<ItemData> materials, others;
    for (const DropItemListIcon* icon : list.materials->Icons()) materials.push_back(icon->Item());
    for (const DropItemListIcon* icon : list.others->Icons()) others.push_back(icon->Item());
    EXPECT_EQ(materials,
              (std::vector<ItemData>{
                  {ItemType::Material, 1, 2}, {ItemType::Material, 2, 3}, {ItemType::Material, 3, 1}}));
    EXPECT_EQ(others, (std::vector<ItemData>{
                          {ItemType::Booster, 1, 1}, {ItemType::Ruby, 1, 5}, {ItemType::Heart, 1, 1}}))
        << "stage 111's drops but presents, boosters too";
    PressBack();
    EXPECT_TRUE(RunUntil([] { return Top<LocationPresenter>() != nullptr; }, 120));
}

TEST_F(LocationScreenTest, TheStoryDialogShowsItsBundlePictureAndGivesTheBundleBackOnHide) {
    engine::testing::TestBundle scenario(LocationScenarioDialog::Bundle);
    scenario.Sprite("location_1").Sprite("location_1_en");
    AddBundle(scenario);

    // The task is kept rather than awaited, because the test itself has to step the frames and tap
    // the button that let it complete.
    engine::Task<UIDialogResult> shown =
        LocationScenarioDialog::ShowAsync("location_1", "Once upon a time", "");
    ASSERT_TRUE(FinishAnimations());
    auto* dialog = Top<LocationScenarioDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SpriteName(dialog->GetParts().scenarioImage->GetSprite()), "location_1")
        << "no language suffix";
    EXPECT_EQ(dialog->GetParts().scenarioText->GetText(), "Once upon a time");
    EXPECT_EQ(dialog->GetParts().closeText->GetText(), TextManager::Get("ui_close"));
    EXPECT_TRUE(dialog->Loader().HeldBundle());
    ASSERT_TRUE(Tap(*dialog, "Close"));
    // Checked right after the tap, while the dialog is still there to ask; the task completes only
    // later.
    EXPECT_FALSE(dialog->Loader().HeldBundle()) << "given back as the hide starts";
    ASSERT_TRUE(RunUntil([&] { return shown.IsCompleted(); }, 120));
    EXPECT_EQ(shown.Result(), UIDialogResult{});
    EXPECT_TRUE(Stack().Empty());

    // A name is only looked up in the bundle.
    shown = LocationScenarioDialog::ShowAsync("../location_1", "", "Onward");
    ASSERT_TRUE(FinishAnimations());
    dialog = Top<LocationScenarioDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParts().scenarioImage->GetSprite(), nullptr);
    EXPECT_EQ(dialog->GetParts().closeText->GetText(), "Onward");
    PressBack();
    ASSERT_TRUE(RunUntil([&] { return shown.IsCompleted(); }, 120));
    EXPECT_EQ(shown.Result(), UIDialogResult{});
}

// The least the tutorial's model is asked: one guided cell, go, and the arrow.
class GuidedLocation final : public ITutorialLocationModel {
public:
    // Sends the whole script in one go: the location, the selected spot, then the arrow. The
    // values go out during this call, so the window must have subscribed before it, and LocationId
    // must already be set.
    void Init() override {
        _onInit.OnNext(LocationId);
        LocationCellData cell;
        cell.SpotId = 11;
        cell.StageLevel = 1;
        _onSelectSpot.OnNext(cell);
        _onShowGuide.OnNext({});
    }
    void EnterStage() override { ++entered; }
    void CellViewInstantiated(engine::RecycledList&, engine::ListCell&) override {}
    engine::Observable<std::int32_t> OnInit() const override { return _onInit.AsObservable(); }
    engine::Observable<LocationCellData> OnSelectSpot() const override {
        return _onSelectSpot.AsObservable();
    }
    engine::Observable<engine::Unit> OnShowGuide() const override { return _onShowGuide.AsObservable(); }
    // With no cells to show, the list has no reason to ask for a view, so GetCellView below throws
    // if it is ever reached.
    std::int32_t GetNumberOfCells(engine::RecycledList&) override { return 0; }
    float GetCellViewSize(engine::RecycledList&, std::int32_t) override { return LocationModel::CellSize; }
    engine::ListCell& GetCellView(engine::RecycledList&, std::int32_t, std::int32_t) override {
        throw std::logic_error("no cells");
    }

    std::int32_t LocationId = 0;
    int entered = 0;

private:
    engine::Subject<std::int32_t> _onInit;
    engine::Subject<LocationCellData> _onSelectSpot;
    engine::Subject<engine::Unit> _onShowGuide;
};

// Records what the window asks for and keeps a share of the model it hands out, so the test can
// read the entered count afterwards.
class GuidedLocations final : public ITutorialLocationModels {
public:
    std::shared_ptr<ITutorialLocationModel> Create(std::int32_t locationId, std::int32_t targetSpot,
                                                   std::int32_t ruleNumber, bool isNewSpot) override {
        // The flag is stored as 1 or 0 so that the four arguments fit one vector and can be
        // compared at once.
        asked = {locationId, targetSpot, ruleNumber, isNewSpot ? 1 : 0};
        model = std::make_shared<GuidedLocation>();
        model->LocationId = locationId;
        return model;
    }
    std::vector<std::int32_t> asked;
    std::shared_ptr<GuidedLocation> model;
};

TEST_F(LocationScreenTest, ATutorialStepRunsTheTutorialsModelAndCanOnlyBeLeftByGo) {
    GuidedLocations models;
    // The model source has to be registered before the window opens, since ShowTutorial asks it
    // for the model.
    TownServices::TutorialLocations.Set(models);
    LocationPresenter& window = Stack().Open<LocationPresenter>(
        GlobalCanvas::Prefabs().LocationWindow,
        [](LocationPresenter& opened) { opened.ShowTutorial(1, 11, 2, true); });
    ASSERT_TRUE(FinishAnimations());
    EXPECT_EQ(models.asked, (std::vector<std::int32_t>{1, 11, 2, 1}));
    // The ordinary model is not made in a tutorial; the guided one drives the view instead.
    EXPECT_EQ(window.Model(), nullptr);
    EXPECT_EQ(Window(window).locationTitle->GetText(), "location_1");
    EXPECT_EQ(Window(window).stageTitle->GetText(), "spot_11");
    EXPECT_FALSE(Window(window).scroller->Draggable());
    ASSERT_NE(window.View()->Guide(), nullptr);
    EXPECT_TRUE(window.View()->Guide()->GetTransform().Find("Container")->GetGameObject().ActiveSelf());

    // Tries the close button, the back key, a tap near the screen's corner and the reward button
    // in turn; the same window must still be on top after half a second.
    ASSERT_TRUE(Tap(kWindow, "Close"));
    PressBack();
    _input.Tap({20, 20});
    ASSERT_TRUE(Tap(kWindow, "Detail/RewardButton"));
    RunFrames(30);
    EXPECT_EQ(Top<LocationPresenter>(), &window) << "nothing but go leaves";
    ASSERT_TRUE(Tap(kWindow, "Detail/GoButton"));
    EXPECT_EQ(models.model->entered, 1);
    // The registered object is local to this test, so the service is reset before it goes out of
    // scope.
    TownServices::TutorialLocations.Reset();
}

}  // namespace
