/*
 * Checks the decisions of the demo player without playing a whole demo: how a DemoResult becomes a
 * failure text, which puzzle item is tapped next, and which town location and spot are chosen. The
 * picking rules are static functions that read live objects, so the fixtures build a small level
 * with its HUD, or a town, and the tests change what is shown before asking. The town tests also
 * put a picked location to use: a tap at its position must come out as that location's event. The
 * table tests run their rows on one fixture, so each row sets the state it depends on.
 */
#include "main/DemoPlayer.h"

#include <gtest/gtest.h>

#include <array>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "engine/core/Engine.h"
#include "engine/task/TaskScheduler.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "playerdata/puzzle/SpotSave.h"
#include "playerdata/testing/GameFixture.h"
#include "puzzle/scene/PuzzleSubject.h"
#include "puzzle/scene/PuzzleUIView.h"
#include "puzzle/scene/PuzzleView.h"
#include "puzzle/testing/LevelBuilder.h"
#include "shop/ShopRegistration.h"
#include "town/location/LocationCell.h"
#include "town/location/LocationPresenter.h"
#include "town/map/MapLocation.h"
#include "town/testing/LocationRows.h"
#include "town/testing/MapSceneFixture.h"

namespace {

class DemoResultTest : public engine::testing::EngineFixture {};

// An empty optional means success. A demo that stopped short fails even with an empty reason, in
// which case "the program was stopped first" stands where the reason would.
TEST_F(DemoResultTest, OnlyAReachedEndWithNothingReportedIsASuccess) {
    struct Case {
        const char* what;
        bool reachedEnd;
        std::string reason;
        std::optional<std::string> failure;
    } const cases[] = {
        {"at home", true, "", std::nullopt},
        {"stopped short", false, "the title was tapped 3 times without reaching home",
         "the demo stopped short of its end: the title was tapped 3 times without reaching home"},
        {"stopped from outside", false, "",
         "the demo stopped short of its end: the program was stopped first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DemoResult result{.reachedEnd = c.reachedEnd, .reason = c.reason};
        EXPECT_EQ(result.Failure(), c.failure);
    }
}

TEST_F(DemoResultTest, WhatTheEngineAndTheTasksReportFailsADemoThatReachedHome) {
    auto result = std::make_shared<DemoResult>();
    DemoResult::WatchReports(result);
    engine::Engine::Instance().ReportException(std::make_exception_ptr(std::runtime_error("a broken hook")));
    engine::ReportUnobservedException(std::make_exception_ptr(std::runtime_error("a lost task")));
    // Set after both reports, to show that reaching the end does not clear them. The engine's
    // report and the task's are counted together, giving 2, but the text quotes just the first, "a
    // broken hook".
    result->reachedEnd = true;
    EXPECT_EQ(
        result->Failure(),
        "the demo reached its end, but the engine reported 2 exceptions, the first: unhandled exception: "
        "a broken hook");

    // A fresh result counts from its own WatchReports call: it sees 1 exception, not the 2 raised
    // above. This also pins the singular wording and the different prefix of a task's exception.
    auto single = std::make_shared<DemoResult>(DemoResult{.reachedEnd = true});
    DemoResult::WatchReports(single);
    engine::ReportUnobservedException(std::make_exception_ptr(std::runtime_error("a lost task")));
    EXPECT_EQ(single->Failure(),
              "the demo reached its end, but the engine reported 1 exception: unobserved task exception: a "
              "lost task");
}

// The puzzle's subject slots over a level of items 1 to 3, the items named as the text table names them.
class DemoPuzzleRulesTest : public playerdata_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The table handed to SaveAndUpdate holds the existing texts as well as the three added
        // names, so the rest of the game's texts are not left out of it.
        nlohmann::ordered_json texts = nlohmann::ordered_json::object();
        for (const auto& [key, text] : TextManager::Instance().Data()) texts[key] = text;
        for (int id = 1; id <= 3; ++id)
            texts["puzzle_item_name_" + std::to_string(id)] = "Thing " + std::to_string(id);
        // A failed save ends SetUp here with level and hud still null; gtest then skips the test
        // body, so they are not dereferenced.
        ASSERT_TRUE(TextManager::Instance().SaveAndUpdate(texts.dump(), "en", "en"));
        level = GetEngine().Instantiate(puzzle::testing::MakeRowOfItems(3)).GetComponent<LevelLayout>();
        PuzzleUIView::Parts parts;
        for (std::size_t i = 0; i < PuzzleUIView::SubjectCount; ++i) {
            engine::GameObject& slot = GetEngine().CreateObject("Subject" + std::to_string(i));
            PuzzleSubject::Parts subject;
            subject.label = &slot.CreateChild("Label").AddComponent<engine::Text>();
            subject.image = &slot.CreateChild("Image").AddComponent<engine::Image>();
            subject.image->GetGameObject().SetActive(false);
            parts.subjectNames[i] = &slot.AddComponent<PuzzleSubject>(std::move(subject));
        }
        hud = &GetEngine().CreateObject("HUD").AddComponent<PuzzleUIView>(std::move(parts));
    }
    PuzzleSubject& Slot(std::size_t index) const { return *hud->GetParts().subjectNames[index]; }
    // Ids count from 1 and the list from 0, so item 3 is TargetItems()[2]. This relies on the
    // level listing its items in id order, and on the id being 1 to 3: an id of 0 would wrap to a
    // huge index.
    Tarka::PuzzleItem& Item(std::int32_t id) const {
        return *level->TargetItems()[static_cast<std::size_t>(id - 1)];
    }

    // Both pointers are borrowed from objects made through the engine in SetUp; the fixture does
    // not delete them.
    LevelLayout* level = nullptr;
    PuzzleUIView* hud = nullptr;
};

TEST_F(DemoPuzzleRulesTest, ThePlayerTapsAnItemOnShowThatASlotNamesOrPictures) {
    struct Case {
        const char* what;
        // Label texts by slot index. The loop below reads one for each of the SubjectCount slots,
        // so that count must not exceed 4.
        std::array<const char*, 4> names;
        // The slot showing a picture in place of its name (the silhouette mode), and the item pictured.
        int picturedSlot = -1;
        std::int32_t picturedItem = 0;
        // Ids of the items already found, which the test imitates by switching their objects off.
        std::vector<std::int32_t> found;
        // Index of a slot whose whole object is inactive, -1 for none. In the third row slot 0
        // still names Thing 1, which is on show, yet the answer is 3 from slot 1.
        std::int32_t hiddenSlot = -1;
        // Id of the item expected, 0 for none; 0 is free for this because the level's ids start at
        // 1.
        std::int32_t tapped = 0;
    } const cases[] = {
        {"the first slot's item", {"Thing 2", "Thing 3", "", ""}, -1, 0, {}, -1, 2},
        {"a found item has gone: the next slot's", {"Thing 2", "Thing 3", "", ""}, -1, 0, {2}, -1, 3},
        {"a slot on its way out asks for nothing", {"Thing 1", "Thing 3", "", ""}, -1, 0, {}, 0, 3},
        {"a name the level does not hold", {"Thing 9", "", "", ""}, -1, 0, {}, -1, 0},
        {"every slot empty", {"", "", "", ""}, -1, 0, {}, -1, 0},
        {"the silhouette's picture", {"", "", "", ""}, 1, 3, {}, -1, 3},
        {"the picture of a found item", {"", "", "", ""}, 0, 1, {1}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All slots are rewritten for each row, since the same HUD serves the whole table and a
        // picture or a hidden slot would otherwise carry over.
        for (std::size_t i = 0; i < PuzzleUIView::SubjectCount; ++i) {
            const PuzzleSubject::Parts& parts = Slot(i).GetParts();
            Slot(i).GetGameObject().SetActive(static_cast<int>(i) != c.hiddenSlot);
            const bool pictured = static_cast<int>(i) == c.picturedSlot;
            parts.label->SetText(c.names[i]);
            parts.label->GetGameObject().SetActive(!pictured);
            // The picture is the sprite of the item's own renderer, so slot and item share one
            // sprite. With picturedSlot 1 and picturedItem 3, slot 1 has no visible name and the
            // pick must still be item 3.
            parts.image->SetSprite(pictured ? Item(c.picturedItem).SpriteRenderer()->GetSprite() : nullptr);
            parts.image->GetGameObject().SetActive(pictured);
        }
        // Sets all three items both ways, so that item 2, found in the second row, is back on show
        // in the third.
        for (std::int32_t id = 1; id <= 3; ++id)
            Item(id).GetGameObject().SetActive(std::ranges::find(c.found, id) == c.found.end());
        Tarka::PuzzleItem* tapped = DemoPlayer::ItemToFind(*hud, *level);
        EXPECT_EQ(tapped ? tapped->ItemId() : 0, c.tapped);
    }
}

// The tiny town with the location rows of the location window's tests: location 1 lists spots 11, 12
// and 13; a tap on a location opens its window as the home screen opens it.
class DemoTownRulesTest : public town::testing::MapSceneFixture {
protected:
    void SetUp() override {
        // Assigned before the base SetUp so that the shop's folders are already in the options
        // when it runs.
        options.folders = ShopRegistration::Folders;
        MapSceneFixture::SetUp();
        town::testing::SetLocationRows();
        // Stands in for the home screen: the touched location's id is captured and passed to Show
        // as the window opens.
        watching.push_back(presenter().OnTouchLocation().Subscribe([](std::int32_t id) {
            Stack().Open<LocationPresenter>(Nimbel::UI::GlobalCanvas::Prefabs().LocationWindow,
                                            [id](LocationPresenter& window) { window.Show(id); });
        }));
    }
    MapLocation* Picked() { return DemoPlayer::LocationToOpen(GetEngine().GetScenes().ActiveScene()); }
};

// Location 1 stays locked while 2 is marked playable, so the pick has to pass over the first
// location. The tap must then report the screen first and location 2 after it.
TEST_F(DemoTownRulesTest, ThePlayerTapsTheFirstLocationShowingItsPlayableMarkAndTheTapOpensIt) {
    presenter().UpdateSpotMark(1, false);
    presenter().UpdateSpotMark(2, false);
    EXPECT_EQ(Picked(), nullptr) << "every location is locked";

    presenter().UpdateSpotMark(2, true);
    MapLocation* picked = Picked();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->LocationId(), 2);
    TapWorld(picked->GetTransform().Position());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"screen", "location 2"}));
}

// Both locations are playable, so a rule that looked at the playable marks would answer 1. The
// guide alone must decide: null before it is shown, location 2 while it is up, and null again once
// hidden.
TEST_F(DemoTownRulesTest, OnlyTheLocationUnderTheTutorialsGuideMarkIsGuided) {
    const engine::Scene& scene = GetEngine().GetScenes().ActiveScene();
    presenter().UpdateSpotMark(1, true);
    presenter().UpdateSpotMark(2, true);
    EXPECT_EQ(DemoPlayer::GuidedLocation(scene), nullptr) << "no guide is up";

    presenter().ShowLocationGuide(2);
    MapLocation* guided = DemoPlayer::GuidedLocation(scene);
    ASSERT_TRUE(guided);
    EXPECT_EQ(guided->LocationId(), 2) << "past the first playable one";
    TapWorld(guided->GetTransform().Position());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"screen", "location 2"}));

    presenter().HideLocationGuide();
    EXPECT_EQ(DemoPlayer::GuidedLocation(scene), nullptr);
}

TEST_F(DemoTownRulesTest, InTheLocationWindowThePlayerChoosesTheFirstReleasedSpot) {
    struct Case {
        const char* what;
        // Spots the player holds. Spots 11, 12 and 13 sit at data indices 0, 1 and 2, so holding
        // 12 and 13 makes index 1 the first released one.
        std::vector<std::int32_t> held;
        // The data index of the cell chosen; -1 for none.
        std::int32_t chosen;
    } const cases[] = {
        {"the first spot", {11, 13}, 0},
        {"past a locked spot", {12, 13}, 1},
        {"every spot locked", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *User().Spot = SpotSave();
        for (std::int32_t id : c.held) User().Spot->AddSpot(id);
        // The tap opens the window through the handler subscribed in SetUp, after the save has
        // been filled, so the window is shown with this row's spots.
        TapWorld({1, 1, 0});
        ASSERT_TRUE(FinishAnimations());
        auto* window = dynamic_cast<LocationPresenter*>(Stack().Top());
        ASSERT_TRUE(window);
        engine::RecycledList& list = *window->View()->GetParts().scroller;
        // The window loads its list with the first selection only: one that opens on a locked spot is
        // loaded here as a scroll would show it.
        if (list.ActiveCellViews().empty()) list.ReloadData(0);
        LocationCell* chosen = DemoPlayer::SpotToChoose(*window->View());
        // The list is asked for a cell just when one is expected, so -1 is never used as an index.
        EXPECT_EQ(chosen, c.chosen < 0 ? nullptr : list.GetCellViewAtDataIndex(c.chosen));
        // The window is closed and the stack checked to be empty before the next row, whose tap
        // has to open a window of its own.
        window->Hide();
        ASSERT_TRUE(FinishAnimations());
        ASSERT_EQ(Stack().Top(), nullptr);
    }
}

}  // namespace
