/*
 * Drives the puzzle page through real taps and checks what it lists and what it passes on to the
 * puzzle. The fixture replaces the spot and stage tables with two spots and three stages and
 * registers small templates for the list rows and grid buttons. OpenPage builds the page under the
 * global canvas, replacing an earlier one, and the tests then tap its controls and read the
 * labels, the user save and the shared transition parameter. Since the page keeps state in
 * statics, TearDown resets them between tests.
 */
#include "title/debug/DebugMenuPuzzle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledList.h"
#include "masterdata/testing/MasterRows.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/app/TransitionParameter.h"
#include "playerdata/puzzle/PuzzleModeSave.h"
#include "playerdata/puzzle/SpotSave.h"
#include "playerdata/testing/MasterTables.h"
#include "title/debug/DebugPuzzleSpotCell.h"
#include "title/testing/TitleFixture.h"

namespace {

using engine::GameObject;
using playerdata_testing::Master;
using playerdata_testing::Table;

// These names only have to agree between the registration in SetUp and the parts given to the page
// in OpenPage.
constexpr const char* CellTemplate = "Test/DebugPuzzleSpotCell";
constexpr const char* GridButtonTemplate = "Test/DebugPuzzleGridButton";

// The size delta and anchored position matter here, as taps are sent to where the element lies on
// screen; controls that overlapped could take each other's taps.
engine::Button& MakeButton(GameObject& parent, const std::string& name, engine::Vector2 position,
                           engine::Vector2 size = {150, 80}) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = engine::RectTransform::Ensure(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    object.AddComponent<engine::Image>();
    return object.AddComponent<engine::Button>();
}

engine::Text& MakeLabel(GameObject& parent, const std::string& name) {
    GameObject& object = parent.CreateChild(name);
    engine::RectTransform::Ensure(object);
    auto& text = object.AddComponent<engine::Text>();
    // Keeps the label out of raycasts, so a tap on a button's text reaches the button.
    text.SetRaycastTarget(false);
    return text;
}

// The page as a developer scene lays it out: the spot list on the left, the level buttons and the start
// controls on the right.
class DebugMenuPuzzleTest : public title_testing::TitleFixture {
protected:
    void SetUp() override {
        TitleFixture::SetUp();
        // Starting a game changes the scene; the page's taps go on afterwards, as the kept event system
        // takes them.
        using masterdata::testing::SpotRow;
        using masterdata::testing::StageRow;
        // Comes first, because the two assignments below replace the spot and stage tables of the
        // general fill with this test's rows.
        playerdata_testing::FillMasterData();
        // The stage rows are deliberately not grouped by spot: the stage of 402 stands between the
        // two of 401, so the page has to filter by spot_id and still keep table order.
        Master().Spot = Table<SpotMaster>({SpotRow{.id = 401, .location_id = 4, .background = 5},
                                           SpotRow{.id = 402, .location_id = 4, .background = 6}});
        // Level file 12 is listed by both stages of spot 401.
        Master().SpotStage = Table<SpotStageMaster>({
            StageRow{.id = 40101,
                     .spot_id = 401,
                     .level = 1,
                     .file_ids = {11, 12},
                     .limit_time = 120,
                     .target_count = 8},
            StageRow{.id = 40201,
                     .spot_id = 402,
                     .level = 1,
                     .file_ids = {21},
                     .limit_time = 60,
                     .target_count = 5},
            StageRow{.id = 40102,
                     .spot_id = 401,
                     .level = 2,
                     .file_ids = {12, 13},
                     .limit_time = 90,
                     .target_count = 10},
        });
        auto& templates = GetEngine().GetTemplates();
        templates.Register(CellTemplate, [] {
            auto root = std::make_unique<GameObject>("SpotCell");
            // The height equals the page's CellSize of 120, so a row fills exactly the slot the
            // list reserves for it.
            engine::RectTransform::Ensure(*root).SetSizeDelta({600, 120});
            DebugPuzzleSpotCell::Parts parts;
            parts.button = &MakeButton(*root, "Button", {0, 0}, {600, 120});
            parts.text = &MakeLabel(*root, "Text");
            root->AddComponent<DebugPuzzleSpotCell>(std::move(parts));
            return root;
        });
        // The button sits on the root itself here, unlike the spot row, whose button is a child.
        templates.Register(GridButtonTemplate, [] {
            auto root = std::make_unique<GameObject>("Level");
            engine::RectTransform::Ensure(*root).SetSizeDelta({100, 80});
            root->AddComponent<engine::Image>();
            DebugPuzzleGridButton::Parts parts;
            parts.button = &root->AddComponent<engine::Button>();
            parts.text = &MakeLabel(*root, "Text");
            root->AddComponent<DebugPuzzleGridButton>(std::move(parts));
            return root;
        });
    }
    // The page's statics outlive the page and would otherwise choose the start row and toggle
    // state of the next test in the same process.
    void TearDown() override {
        DebugMenuPuzzle::selectedSpotIndex = 0;
        DebugMenuPuzzle::allTarget = false;
        TitleFixture::TearDown();
    }

    // Assembles the whole page detached and instantiates it only when its parts are complete, so
    // Awake finds every reference. The returned reference is valid until the next OpenPage, which
    // destroys this page.
    DebugMenuPuzzle& OpenPage() {
        auto root = std::make_unique<GameObject>("PuzzlePage");
        engine::RectTransform::Ensure(*root).SetSizeDelta({1800, 1000});
        DebugMenuPuzzle::Parts parts;
        GameObject& list = root->CreateChild("Spots");
        auto& listRect = engine::RectTransform::Ensure(list);
        listRect.SetSizeDelta({600, 900});
        listRect.SetAnchoredPosition({-500, 0});
        parts.scroller = &list.AddComponent<engine::RecycledList>();
        GameObject& grid = root->CreateChild("Grid");
        engine::RectTransform::Ensure(grid).SetSizeDelta({800, 400});
        parts.grid = &grid;
        parts.startPuzzle = &MakeButton(*root, "Start", {200, -350});
        parts.startPuzzleSilhouette = &MakeButton(*root, "StartSilhouette", {400, -350});
        parts.startPuzzleDark = &MakeButton(*root, "StartDark", {600, -350});
        GameObject& toggleObject = root->CreateChild("AllTarget");
        auto& toggleRect = engine::RectTransform::Ensure(toggleObject);
        toggleRect.SetSizeDelta({100, 80});
        toggleRect.SetAnchoredPosition({800, -350});
        toggleObject.AddComponent<engine::Image>();
        parts.puzzleAllTarget = &toggleObject.AddComponent<engine::Toggle>();
        parts.levelInfo = &MakeLabel(*root, "LevelInfo");
        parts.gridButton = GridButtonTemplate;
        parts.cellPrefab = CellTemplate;
        root->AddComponent<DebugMenuPuzzle>(std::move(parts));
        GameObject& overlay = Nimbel::UI::GlobalCanvas::Instance()
                                  ->GetGameObject()
                                  .GetTransform()
                                  .Find("Overlay")
                                  ->GetGameObject();
        // Paths name the page as "PuzzlePage", so a second one under the same overlay would make
        // them ambiguous. The older page is destroyed before the new one is added.
        if (engine::Transform* older = overlay.GetTransform().Find("PuzzlePage"))
            GetEngine().Destroy(older->GetGameObject());
        GameObject& page = GetEngine().Instantiate(std::move(root), &overlay.GetTransform());
        // Gives the page frames to run its start-up and lay out the list before a test looks at
        // it.
        RunFrames(2);
        return *page.GetComponent<DebugMenuPuzzle>();
    }
    static std::string PagePath(const std::string& child) {
        return "GlobalCanvas/Overlay/PuzzlePage/" + child;
    }
    ::testing::AssertionResult TapPage(const std::string& child) {
        return _input.ClickButton(PagePath(child));
    }
    // The labels of the level buttons in the grid, in order.
    std::vector<std::string> LevelButtons() {
        // Read from the live grid, so it also shows whether the buttons of the former spot are
        // gone.
        std::vector<std::string> labels;
        engine::Transform& grid = Find(PagePath("Grid"))->GetTransform();
        for (std::size_t i = 0; i < grid.ChildCount(); ++i)
            labels.push_back(
                grid.GetChild(i).GetGameObject().GetComponent<DebugPuzzleGridButton>()->Text()->GetText());
        return labels;
    }
    // Taps the centre of the given element on screen instead of looking it up by path, which suits
    // elements that share a name.
    void TapAt(engine::Transform& element) {
        _input.Tap(engine::testing::InputDriver::ScreenCenterOf(
            *engine::RectTransform::Of(element.GetGameObject())));
    }

    // The parameter object is shared, and its stage data keeps the values of the last start; check
    // the started count too when a tap should do nothing.
    static TransitionParameter::Stage& Started() { return TransitionParameter::Instance().StageData; }
};

// Follows the data from the tables to the visible page: first the built test data, then the list
// rows, then the grid before and after a tap on the second row.
TEST_F(DebugMenuPuzzleTest, EachSpotOffersEachOfItsLevelFilesOnceWithTheFirstStageThatListsIt) {
    DebugMenuPuzzle& page = OpenPage();
    const auto& data = page.TestData();
    ASSERT_EQ(data.size(), 2u);
    // Only the end of the title is compared, as the spot name in front comes from the word data
    // and not from the rows set up here.
    EXPECT_TRUE(data[0].Title.ends_with("\n(背景 5) Spot:401")) << data[0].Title;
    EXPECT_TRUE(data[1].Title.ends_with("\n(背景 6) Spot:402")) << data[1].Title;
    std::vector<std::pair<std::int32_t, std::int32_t>> levels;
    // Pairs each file with its stage id, so one comparison covers order, duplicates and ownership.
    // File 12 must appear once, under 40101, though 40102 lists it as well.
    for (const auto& level : data[0].Levels()) levels.emplace_back(level.LevelId, level.StageMaster->id);
    EXPECT_EQ(levels,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{11, 40101}, {12, 40101}, {13, 40102}}));
    // The background comes from the spot row; the stage rows set none.
    EXPECT_EQ(data[0].Levels()[0].BackGroundId, 5);

    // The list shows one row per spot; the first spot is chosen when the page opens.
    auto& list = *Find(PagePath("Spots"))->GetComponent<engine::RecycledList>();
    EXPECT_EQ(list.NumberOfCells(), 2);
    // Two rows of 120 each make 240.
    EXPECT_FLOAT_EQ(list.ContentSize(), 240);
    auto* second = dynamic_cast<DebugPuzzleSpotCell*>(list.GetCellViewAtDataIndex(1));
    // Stops the test here if the row has no visible cell, since the lines below dereference it.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Text()->GetText(), data[1].Title);
    // Nobody has tapped yet: Start selected row 0, the value the statics have at the beginning of
    // a test.
    EXPECT_EQ(LevelButtons(), (std::vector<std::string>{"11", "12", "13"}));

    // Both rows share their template's name: the second is tapped where it shows.
    TapAt(*second->GetGameObject().GetTransform().Find("Button"));
    // Lets a frame pass after the tap, so the old buttons are out of the grid before it is read.
    RunFrames(1);
    EXPECT_EQ(LevelButtons(), std::vector<std::string>{"21"});
    EXPECT_EQ(DebugMenuPuzzle::selectedSpotIndex, 1);
}

// Goes through the start conditions in order: no level, a level cleared by another spot, a normal
// start, a start with all targets, and finally a reopened page.
TEST_F(DebugMenuPuzzleTest, StartNeedsALevelAndPlaysItWithItsStagesTargetsAndClockOrAllAnd600Seconds) {
    DebugMenuPuzzle& page = OpenPage();
    int started = 0;
    (void)page.OnStartPuzzle().Subscribe([&](const engine::Unit&) { ++started; });
    // The tap itself must succeed, so that a count of 0 proves the page refused to start and not
    // that the button was missed.
    ASSERT_TRUE(TapPage("Start"));
    EXPECT_EQ(started, 0) << "no level chosen";

    // Index 2 is file 13, which belongs to the second stage of spot 401; its limits differ from
    // those of the first stage, so a mix-up would show.
    page.SelectLevel(page.TestData()[0].Levels()[2]);
    EXPECT_EQ(Find(PagePath("LevelInfo"))->GetComponent<engine::Text>()->GetText(), "5-13");
    page.SelectSpot(1);
    EXPECT_FALSE(page.Level().has_value()) << "another spot clears the chosen level";
    ASSERT_TRUE(TapPage("StartSilhouette"));
    EXPECT_EQ(started, 0);

    // The level has to be chosen after the spot, because SelectSpot clears it.
    page.SelectSpot(0);
    page.SelectLevel(page.TestData()[0].Levels()[2]);
    // Makes sure the spot is really missing beforehand; otherwise the check after the start would
    // prove nothing.
    ASSERT_FALSE(User().Spot->HasSpot(401));
    ASSERT_TRUE(TapPage("StartSilhouette"));
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(User().Spot->HasSpot(401)) << "a spot the player lacks is added first";
    EXPECT_EQ(Started().Id, 40102);
    EXPECT_EQ(Started().LevelId, 13);
    EXPECT_EQ(Started().BackGroundId, 5);
    // Stage 40102 sets 10 targets and 90 seconds; stage 40101 would have given 8 and 120.
    EXPECT_EQ(Started().PuzzleTargetCount, 10);
    EXPECT_EQ(Started().PuzzleLimitTime, 90);
    EXPECT_EQ(Started().ModeType, PuzzleModeType::Silhouette);
    EXPECT_TRUE(Started().PuzzleModeTutorial) << "the mode is new to the player";
    // The save already counts the tutorial as finished once the start has been made, while the
    // started stage still carries the flag to show it.
    EXPECT_TRUE(User().PuzzleMode->IsTutorialFinished(PuzzleModeType::Silhouette));
    // The next start asks for another transition, so this one is run to its end first, with 2000
    // as the bound on the wait.
    RunUntil([] { return !SceneTransitionManager::Instance().IsTransitioning(); }, 2000);

    // All targets: 99 (the level caps them) and 600 s; the toggle and the spot row outlive the page.
    page.SelectLevel(page.TestData()[0].Levels()[0]);
    // Only flips the toggle on the page; the static follows at the next start, which is the tap
    // below.
    TapAt(Find(PagePath("AllTarget"))->GetTransform());
    ASSERT_TRUE(TapPage("StartDark"));
    // File 11 belongs to stage 40101, whose own limits are 8 and 120, so 99 and 600 can only come
    // from the toggle.
    EXPECT_EQ(Started().Id, 40101);
    EXPECT_EQ(Started().PuzzleTargetCount, 99);
    EXPECT_EQ(Started().PuzzleLimitTime, 600);
    EXPECT_EQ(Started().ModeType, PuzzleModeType::Shadow);
    RunUntil([] { return !SceneTransitionManager::Instance().IsTransitioning(); }, 2000);

    // Stores row 1 as the remembered spot, which the reopened page has to pick up.
    page.SelectSpot(1);
    // The first page is destroyed in this call, so its reference must not be used from here on.
    DebugMenuPuzzle& again = OpenPage();
    // The new toggle was created without a state of its own; Awake set it from the static that the
    // last start wrote.
    EXPECT_TRUE(Find(PagePath("AllTarget"))->GetComponent<engine::Toggle>()->IsOn());
    // The grid shows the level of spot 402 without a tap, because Start reselected the remembered
    // row.
    EXPECT_EQ(LevelButtons(), std::vector<std::string>{"21"});
    EXPECT_EQ(again.TestData().size(), 2u);
}

}  // namespace
