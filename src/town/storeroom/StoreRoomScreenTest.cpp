/*
 * Plays the store room through the real town scene: taps open the window, pick cells and tabs and
 * close it, and frames are run so that animations and events can take effect. The tests then read
 * the window's parts, the edit mode and the ids announced on closing. OpenStoreRoom is the common
 * way in and also starts the record of those ids, which lasts for the whole test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/grid/GridCell.h"
#include "engine/rx/Subscription.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/puzzle/SpotSave.h"
#include "town/storeroom/StoreRoomCell.h"
#include "town/storeroom/StoreRoomPresenter.h"
#include "town/testing/MapSceneFixture.h"

namespace {

constexpr const char* kWindow = "StoreRoomWindow";

// The store room opened from the town's edit mode by its button, as a player uses it. Decos 10 (2 by 3)
// and 11 stand on the ground beside deco 12 (2 by 1), deco 14 on water.
class StoreRoomScreenTest : public town::testing::MapSceneFixture {
protected:
    // The last two numbers of Deco are its size, shown in the detail as width by height: deco 10
    // reads 2 x 3.
    void SetUp() override {
        MapSceneFixture::SetUp();
        SetDecoRows({Deco(10, 2, 3), Deco(11, 1, 1), Deco(12, 2, 1), DecoMaster(14, 2, 1, 1, 0)});
    }

    // The opening animation is run to its end before the window is looked up and used. A missing
    // window throws, because a function that returns a reference cannot use a fatal assertion.
    StoreRoomPresenter& OpenStoreRoom() {
        EXPECT_TRUE(TapEdit("StoreRoomButton"));
        EXPECT_TRUE(FinishAnimations());
        StoreRoomPresenter* window = Top<StoreRoomPresenter>();
        if (!window) throw std::logic_error("no store room");
        watching.push_back(window->OnPostHide().Subscribe([this](std::int32_t id) {
            // The window is still on its stack when it announces the deco.
            posted.push_back({id, Top<StoreRoomPresenter>() != nullptr});
        }));
        return *window;
    }
    static const StoreRoomView::Parts& Window(StoreRoomPresenter& window) {
        return window.View()->GetParts();
    }
    // The list's items are rows of five cells, so index 7 would be row 1, cell 2. Gives null when
    // the list has no such row view at the moment.
    static StoreRoomCell* Cell(StoreRoomPresenter& window, std::int32_t index) {
        auto* row = dynamic_cast<GridCell*>(Window(window).scroller->GetCellViewAtDataIndex(index / 5));
        return row ? dynamic_cast<StoreRoomCell*>(&(*row)[index % 5]) : nullptr;
    }
    // The frame after the tap lets the new focus reach the detail. The fatal check ends this
    // helper only, not the test that called it.
    void TapCell(StoreRoomPresenter& window, std::int32_t index) {
        StoreRoomCell* cell = Cell(window, index);
        ASSERT_NE(cell, nullptr);
        _input.Tap(
            engine::testing::InputDriver::ScreenCenterOf(*engine::RectTransform::Of(cell->GetGameObject())));
        RunFrames(1);
    }
    // Title, count, size and bonus, in that order.
    static std::vector<std::string> Detail(StoreRoomPresenter& window) {
        const auto& parts = Window(window);
        return {parts.title->GetText(), parts.count->GetText(), parts.size->GetText(),
                parts.bonus->GetText()};
    }

    // One announced id, with whether a store room was still on top of the stack at that moment.
    struct Posted {
        std::int32_t id;
        bool windowOnStack;
        bool operator==(const Posted&) const = default;
    };
    std::vector<Posted> posted;
};

// The whole path of a choice: focus, place button, hide, announcement, and only then the town's
// placing mode.
TEST_F(StoreRoomScreenTest, APlacedChoiceClosesTheWindowAndTheTownPlacesItAtTheScreenCentre) {
    EnterEdit({{11, 1}, {12, 3}, {10, 1}});
    model().BeginPlaceDeco(11);  // a placement under way ends when the store room opens
    RunFrames(1);
    StoreRoomPresenter& window = OpenStoreRoom();
    EXPECT_EQ(model().Mode(), MapModel::EditMode::None);

    // Table order, each with its free count.
    const StoreRoomView::Parts& parts = Window(window);
    ASSERT_EQ(window.Model()->NumberOfData(), 3);
    std::vector<ItemData> icons;
    // The icon's item carries the free count, so deco 12 has 3 while the others have 1.
    for (std::int32_t i = 0; i < 3; ++i) icons.push_back(Cell(window, i)->GetParts().image->Item());
    EXPECT_EQ(icons, (std::vector<ItemData>{
                         {ItemType::Deco, 10, 1}, {ItemType::Deco, 11, 1}, {ItemType::Deco, 12, 3}}));
    // Nothing has been tapped yet: the opening itself put the first cell, deco 10, in focus.
    EXPECT_EQ(Detail(window), (std::vector<std::string>{"deco_10", "x 1", "2 x 3", ""}));
    TapCell(window, 2);
    EXPECT_EQ(Detail(window), (std::vector<std::string>{"deco_12", "x 3", "2 x 1", ""}));
    EXPECT_TRUE(parts.container->ActiveSelf());

    ASSERT_TRUE(Tap(kWindow, "Information/PlaceButton"));
    // Two frames are too few for the hide to finish, so the id must still be held back and the
    // town must not have changed mode.
    RunFrames(2);
    EXPECT_TRUE(posted.empty()) << "not before the hide has played";
    EXPECT_EQ(model().Mode(), MapModel::EditMode::None);
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
    // A single entry: deco 12 was announced once, with the window still on the stack.
    EXPECT_EQ(posted, (std::vector<Posted>{{12, true}}));
    RunFrames(1);
    EXPECT_EQ(model().Mode(), MapModel::EditMode::PlaceDeco);
    // The expected tile is worked out from the screen point 960, 540 through the world to a tile,
    // then restricted for deco 12.
    EXPECT_EQ(Moving(), model().RestrictedCoord(12, false, view().WorldToTile(WorldOf({960, 540}))));
}

// Both ways out end in Hide, which stores no id, so OnHidden completes without a value. The second
// round also shows that the store room opens again after a close.
TEST_F(StoreRoomScreenTest, ClosingOrTheBackKeyPlacesNothing) {
    EnterEdit({{11, 1}});
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "close button");
        OpenStoreRoom();
        if (back)
            PressBack();
        else
            ASSERT_TRUE(Tap(kWindow, "Close"));
        ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
        EXPECT_TRUE(posted.empty());
        EXPECT_EQ(model().Mode(), MapModel::EditMode::None);
    }
}

TEST_F(StoreRoomScreenTest, EmptyTabsSayWhetherEverythingIsPlacedOrNothingIsOwned) {
    // Deco 11: the one copy is placed. Nothing on water. The player holds location 1's spot 11.
    User().Spot->AddSpot(11);
    EnterEdit({{11, 1}});
    // Placing deco 11 and fixing it uses up the only copy: 1 owned, 0 free when the store room
    // opens.
    model().BeginPlaceDeco(11);
    RunFrames(1);
    ASSERT_TRUE(TapEdit("EditMenu/FixButton"));
    RunFrames(2);
    StoreRoomPresenter& window = OpenStoreRoom();
    const StoreRoomView::Parts& parts = Window(window);
    // Reads the empty panel's text, or a marker when that panel is hidden and the list is shown
    // instead.
    const auto emptyText = [&] { return parts.empty->ActiveSelf() ? parts.emptyText->GetText() : "<list>"; };

    // Deco 11 is owned, so the empty Field tab says all is placed. The Water tab below is just as
    // empty, but no water deco is owned, so its text differs.
    EXPECT_EQ(emptyText(), TextManager::Get("ui_map_all_placed"));
    EXPECT_FALSE(parts.information->ActiveSelf());
    EXPECT_FALSE(parts.scroller->GetGameObject().ActiveSelf());
    ASSERT_TRUE(Tap(kWindow, "Tabs/Water"));
    RunFrames(1);
    EXPECT_EQ(emptyText(), TextManager::Get("ui_map_store_nothing"));

    ASSERT_TRUE(Tap(kWindow, "Tabs/Location"));
    RunFrames(1);
    // Holding spot 11 is enough to list location 1, whose default look takes the focus.
    EXPECT_EQ(emptyText(), "<list>");
    EXPECT_TRUE(parts.location->GetGameObject().ActiveSelf());
    EXPECT_FALSE(parts.deco->ActiveSelf());
    EXPECT_EQ(parts.location->GetParts().title->GetText(), "location_name_1");
    EXPECT_TRUE(parts.location->GetParts().button->GetGameObject().ActiveSelf());
    // Neither this tap nor the next closes the window: ChangeSkin does nothing, and StartPlace
    // answers only in Field or Water.
    ASSERT_TRUE(Tap(*parts.location->GetParts().button));
    ASSERT_TRUE(Tap(kWindow, "Information/PlaceButton"));
    RunFrames(30);
    EXPECT_EQ(Top<StoreRoomPresenter>(), &window) << "a location is not placed";
    EXPECT_TRUE(posted.empty());
}

}  // namespace
