// Leaving edit mode, with the exit popup answered on the live global canvas.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/CommonPopup.h"
#include "town/map/MapModel.h"
#include "town/testing/MapModelEvents.h"
#include "town/testing/TownFixture.h"

namespace {

using Counts = MapModel::DecoCounts;
using Lines = std::vector<std::string>;

// Runs its tests on the live canvas with a model held by pointer, so a test can destroy the model
// while its popup is still open.
class MapModelLeaveTest : public town::testing::TownCanvasFixture {
protected:
    void SetUp() override {
        TownCanvasFixture::SetUp();
        SetDecoRows({Deco(1, 1, 1), Deco(3, 3, 1)});
    }

    // A fresh model in edit mode over the 10 x 10 area from (0, 0), as the map presenter opens it.
    MapModel& Edit(std::vector<DecoData> decos, Counts owned) {
        // A new model and a new event log are made on every call, so a loop can run its cases
        // without one leaking into the next.
        model = std::make_unique<MapModel>();
        events = town::testing::MapModelEvents();
        events.Watch(*model);
        MapEditData layout;
        layout.placedDecoList = std::move(decos);
        model->SetMapArea(MapAreaData(1, TileBounds{{0, 0}, 10, 10}));
        model->InitMap(layout);
        model->IsActive = true;
        model->UpdateAllDeco(owned);
        // Takes the events of loading and opening out of the log, so a test sees just what its own
        // calls publish.
        events.Take();
        return *model;
    }
    // Deco 1 placed at (4, 4), one of two owned.
    MapModel& EditWithAPlacement() {
        MapModel& map = Edit({}, {{1, 2}});
        map.BeginPlaceDeco(1);
        map.PointerUpMap({4, 4});
        map.PlaceDeco();
        events.Take();
        return map;
    }
    bool AnswerPopup(const std::string& button) {
        FinishAnimations();
        if (button == "back key")
            PressBack();
        else if (!input.ClickButton(ButtonPath("CommonPopupNoTitle", button)))
            return false;
        // Gives the popup up to 120 frames to leave the stack; a missing button and a popup that
        // stays open both come back as false.
        return RunUntil([] { return Stack().Count() == 0; }, 120);
    }

    std::unique_ptr<MapModel> model;
    town::testing::MapModelEvents events;
};

TEST_F(MapModelLeaveTest, MirroringOrMovingWithoutAFixLeavesWithoutThePopupAndRestoresTheLayout) {
    MapModel& map = Edit({DecoData(3, {2, 2}, false)}, {{3, 1}});
    map.PointerUpMap({2, 2});
    // The mirroring and the drag to (6, 6) live in the pending move alone: without PlaceDeco the
    // layout still has deco 3 at (2, 2), unflipped.
    map.FlipDeco();
    map.PointerUpMap({6, 6});
    EXPECT_FALSE(map.MapChanged());
    events.Take();

    map.ExitMap();
    EXPECT_EQ(Stack().Count(), 0);
    // The pending move is finished first with the deco's old place, then the map is emptied and
    // rebuilt from the restore copy, and the exit comes last.
    EXPECT_EQ(events.Take(), (Lines{"finish 3@(2,2)", "clean", "place 3@(2,2)", "exit"}));
    EXPECT_FALSE(map.IsActive);
    EXPECT_EQ(map.EditingData().placedDecoList, (std::vector<DecoData>{DecoData(3, {2, 2}, false)}));
    EXPECT_FALSE(map.EditingData().placedDecoList[0].IsFlipped);
}

TEST_F(MapModelLeaveTest, ExitAfterAPlacementAsksAndOnlyCancelKeepsTheDeco) {
    const struct {
        const char* answer;
        bool keeps;
    } cases[] = {{"Ok", false}, {"Cancel", true}, {"back key", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        MapModel& map = EditWithAPlacement();
        map.ExitMap();
        auto* popup = Top<CommonPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetGameObject().Name(), "CommonPopupNoTitle");
        EXPECT_EQ(popup->GetParts().bodyText->GetText(), TextManager::Get("ui_edit_not_save"));
        EXPECT_NE(popup->GetParts().bodyText->GetText(), "ui_edit_not_save");
        EXPECT_TRUE(events.Take().empty());  // nothing happens before the answer
        EXPECT_TRUE(map.IsActive);

        ASSERT_TRUE(AnswerPopup(c.answer));
        EXPECT_EQ(map.IsActive, c.keeps);
        EXPECT_EQ(map.MapChanged(), c.keeps);
        // With two owned, a kept placement leaves 1 available; discarding it gives the count back
        // and leaves 2.
        EXPECT_EQ(map.EditingData().GetPlacedDecoCount(), c.keeps ? 1 : 0);
        EXPECT_EQ(map.AvailableDeco(), (Counts{{1, c.keeps ? 1 : 2}}));
        // The restored layout is empty, so no place event comes between clean and exit.
        EXPECT_EQ(events.Take(), (c.keeps ? Lines{} : Lines{"clean", "exit"}));
    }
}

TEST_F(MapModelLeaveTest, SavingEndsEditingAtOnceAndALaterVisitWithoutChangesKeepsTheSavedLayout) {
    MapModel& map = EditWithAPlacement();
    const MapEditData* saved = nullptr;
    map.OnSaveMap().Subscribe([&](const MapEditData& layout) { saved = &layout; });
    map.SaveMap();
    EXPECT_EQ(saved, &map.EditingData());  // the layout itself: its receiver keeps a copy
    EXPECT_EQ(events.Take(), (Lines{"save 1", "exit"}));
    EXPECT_FALSE(map.IsActive);
    EXPECT_EQ(map.RestoreData().placedDecoList, (std::vector<DecoData>{DecoData(1, {4, 4}, false)}));

    // Saving has already made the model inactive, so a second exit is ignored.
    map.ExitMap();
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(Stack().Count(), 0);

    // The saved layout is now the restore copy, so this visit counts as unchanged: no popup, and
    // the rebuild places deco 1 at (4, 4) again.
    map.IsActive = true;
    map.UpdateAllDeco({{1, 2}});
    map.ExitMap();
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_EQ(events.Take(), (Lines{"clean", "place 1@(4,4)", "exit"}));
    EXPECT_EQ(map.EditingData().placedDecoList, (std::vector<DecoData>{DecoData(1, {4, 4}, false)}));
    EXPECT_EQ(map.AvailableDeco(), (Counts{{1, 1}}));
}

TEST_F(MapModelLeaveTest, APopupAnsweredAfterTheModelIsGoneChangesNothing) {
    EditWithAPlacement().ExitMap();
    ASSERT_EQ(Stack().Count(), 1);
    // The popup outlives the model here; its answer must still close it without reaching the
    // destroyed model.
    model.reset();
    EXPECT_TRUE(AnswerPopup("Ok"));
}

}  // namespace
