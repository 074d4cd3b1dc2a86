#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/stack/UIConstant.h"
#include "engine/input/Input.h"
#include "town/testing/MapSceneFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

using MapScreenTest = town::testing::MapSceneFixture;

TEST_F(MapScreenTest, ATapRaisesTheScreenFirstThenWhatItHit) {
    MapProduction& production = *building().GetProduction(4);
    ProductionPopup* popup = production.InformationPopup();
    ASSERT_NE(popup, nullptr);

    TapWorld({1, 1, 0});
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"screen", "location 1"}));
    TapWorld({4, -3, 0});
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"screen"}) << "empty ground";

    // Not full: its popup, nothing outward.
    TapWorld({-3, 1, 0});
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"screen"});
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
    TapWorld({4, -3, 0});
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf()) << "the next tap anywhere hides it";

    // Full: the collection is asked for, and no popup.
    building().UpdateProduction(4, 0);
    TakeEvents();
    TapWorld({-3, 1, 0});
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"screen", "production 4"}));
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());

    // In edit mode a location tells no one.
    EnterEdit({});
    TakeEvents();
    TapWorld({1, 1, 0});
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"screen"});
}

TEST_F(MapScreenTest, TheEditGridCoversTheAreaWithLargeTilesOnEvenCells) {
    const engine::Tilemap& small = *parts().gridLayer;
    const engine::Tilemap& large = *parts().largeGridLayer;
    EXPECT_EQ(small.GetUsedTilesCount(), 24u);
    EXPECT_TRUE(small.HasTile({-3, -2, 0}));
    EXPECT_TRUE(small.HasTile({2, 1, 0}));
    EXPECT_FALSE(small.HasTile({3, 1, 0}));
    EXPECT_EQ(large.GetUsedTilesCount(), 6u);
    for (const engine::Vector3Int cell :
         {engine::Vector3Int{-2, -2, 0}, {0, -2, 0}, {2, -2, 0}, {-2, 0, 0}, {0, 0, 0}, {2, 0, 0}})
        EXPECT_TRUE(large.HasTile(cell)) << cell.x << ", " << cell.y;
    // Hidden outside edit mode, shown with the edit canvas.
    EXPECT_FALSE(small.GetGameObject().ActiveSelf());
    EXPECT_FALSE(parts().uiCanvas->ActiveSelf());
    EnterEdit({});
    EXPECT_TRUE(small.GetGameObject().ActiveSelf());
    EXPECT_TRUE(large.GetGameObject().ActiveSelf());
    EXPECT_TRUE(parts().uiCanvas->ActiveSelf());
}

TEST_F(MapScreenTest, TheDraggedDecoShowsItsFootprintAndFollowsPansAndDrags) {
    EnterEdit({{10, 1}, {11, 1}});
    model().BeginPlaceDeco(10);  // the store room's choice
    RunFrames(2);
    ASSERT_TRUE(dummy().GetGameObject().ActiveSelf());
    EXPECT_TRUE(parts().editMenu->ActiveSelf());
    // Started under the screen's centre, kept inside the area.
    const TileCoordinate centre = model().RestrictedCoord(10, false, view().WorldToTile(WorldOf({960, 540})));
    EXPECT_EQ(Moving(), centre);
    Vector3 at = dummy().GetGameObject().GetTransform().Position();
    EXPECT_EQ(view().WorldToTile(at), centre);

    // 2 by 3: six cells on the isometric diamond of cells 100 by 50 canvas units.
    std::set<std::pair<float, float>> expected;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            expected.insert({50.0f * static_cast<float>(i - j), 25.0f * static_cast<float>(i + j)});
    EXPECT_EQ(CellPositions(dummy()), expected);
    ASSERT_TRUE(TapEdit("EditMenu/FlipButton"));
    RunFrames(2);
    EXPECT_TRUE(dummy().IsFlipped);
    expected.clear();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            expected.insert({50.0f * static_cast<float>(i - j), 25.0f * static_cast<float>(i + j)});
    EXPECT_EQ(CellPositions(dummy()), expected);
    const engine::Color free = UIConstant::GetUIColor(UIConstant::UIColor::TileBlue);
    for (const auto& cell : dummy().Grids()) EXPECT_EQ(cell->GetColor(), free);

    // A pan of the town: its release moves the deco to the tile under the finger.
    lastUp.reset();
    _input.Drag({300, 900}, {200, 850}, 6);
    RunFrames(2);
    ASSERT_TRUE(lastUp.has_value());
    EXPECT_EQ(Moving(), model().RestrictedCoord(10, true, view().WorldToTile(lastUp->WorldPoint)));
    EXPECT_EQ(view().WorldToTile(dummy().GetGameObject().GetTransform().Position()), Moving());

    // Dragging the deco itself: the finger's tile, by the same path, and the town stays.
    at = dummy().GetGameObject().GetTransform().Position();
    const Vector3 cameraBefore = town.camera->GetTransform().Position();
    const Vector3 target = view().TileToWorld({-2, -1});
    _input.Drag(ScreenOf({at.x, at.y + 0.3f, 0}), ScreenOf(target + Vector3{0, 0.1f, 0}), 8);
    RunFrames(2);
    EXPECT_EQ(town.camera->GetTransform().Position(), cameraBefore);
    EXPECT_EQ(Moving(), model().RestrictedCoord(10, true, {-2, -1}));

    // Fixed: a placed deco at the moving deco's tile.
    const TileCoordinate placedAt = Moving();
    ASSERT_TRUE(TapEdit("EditMenu/FixButton"));
    RunFrames(2);
    ASSERT_EQ(view().DecoList().size(), 1u);
    TileObject& placed = *view().DecoList()[0];
    EXPECT_EQ(placed.TileCoord, placedAt);
    EXPECT_EQ(placed.TileObjectId, 10);
    EXPECT_LT(placed.GetGameObject().GetTransform().LocalScale().x, 0) << "mirrored";
    EXPECT_FALSE(dummy().GetGameObject().ActiveSelf());
}

TEST_F(MapScreenTest, APlacedDecoIsMovedStoredAndTheSavedLayoutLeavesAfterTheHide) {
    EnterEdit({{11, 2}});
    model().BeginPlaceDeco(11);
    RunFrames(1);
    ASSERT_TRUE(TapEdit("EditMenu/FixButton"));
    RunFrames(2);
    ASSERT_EQ(view().DecoList().size(), 1u);
    TileObject& placed = *view().DecoList()[0];
    const TileCoordinate tile = placed.TileCoord;

    // A second one starts on the same tile, which the first takes: its cell is red, and the fix refused.
    model().BeginPlaceDeco(11);
    RunFrames(1);
    ASSERT_EQ(dummy().Grids().size(), 1u);
    EXPECT_EQ(dummy().Grids()[0]->GetColor(), UIConstant::GetUIColor(UIConstant::UIColor::TileRed));
    ASSERT_TRUE(TapEdit("EditMenu/FixButton"));
    RunFrames(1);
    EXPECT_EQ(view().DecoList().size(), 1u);
    ASSERT_TRUE(TapEdit("EditMenu/CancelButton"));
    RunFrames(2);
    EXPECT_FALSE(dummy().GetGameObject().ActiveSelf());

    // A tap on it picks it up: its own object hides while the dummy stands in.
    TapWorld(view().TileToWorld(tile) + Vector3{0, 0.25f, 0});
    RunFrames(1);
    EXPECT_EQ(model().Mode(), MapModel::EditMode::MoveDeco);
    EXPECT_FALSE(placed.GetGameObject().ActiveSelf());
    EXPECT_TRUE(dummy().GetGameObject().ActiveSelf());
    // Stored: back in the store room, off the map.
    ASSERT_TRUE(TapEdit("EditMenu/StoreButton"));
    RunFrames(2);
    EXPECT_TRUE(view().DecoList().empty());
    EXPECT_EQ(*model().AvailableDeco().get(11), 2);

    model().BeginPlaceDeco(11);
    RunFrames(1);
    ASSERT_TRUE(TapEdit("EditMenu/FixButton"));
    RunFrames(2);
    TakeEvents();
    ASSERT_TRUE(TapEdit("SaveButton"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].placedDecoList.size(), 1u);
    // The edit UI stays until its hide has played, then edit mode is left once.
    EXPECT_TRUE(parts().uiCanvas->ActiveSelf());
    EXPECT_TRUE(TakeEvents().empty());
    RunFrames(4);
    EXPECT_TRUE(parts().uiCanvas->ActiveSelf());
    RunFrames(30);
    EXPECT_FALSE(parts().uiCanvas->ActiveSelf());
    EXPECT_FALSE(parts().gridLayer->GetGameObject().ActiveSelf());
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"exit"});
    EXPECT_FALSE(model().IsActive);
}

TEST_F(MapScreenTest, ThePinchWatcherReportsOnceAfterTheFingersLeaveAZoomedInView) {
    MapPinchObserver& watcher = *town.pinchObserver;
    int pinched = 0;
    watching.push_back(watcher.OnPinchOut().Subscribe([&pinched] { ++pinched; }));
    Nimbel::PanZoomCameraController& controller = *town.cameraController;
    const float maximum = controller.MaxZoomSize();
    const float target = maximum + (controller.MinZoomSize() - maximum) * 0.2f;
    watcher.StartObserve();
    RunFrames(150);
    EXPECT_EQ(pinched, 0) << "never at the widest view";

    watcher.StartObserve();
    town.camera->SetOrthographicSize(target);
    RunFrames(54);  // 0.9 s: still waiting out its first second
    EXPECT_EQ(pinched, 0);
    _input.TouchDown(0, {100, 100});
    _input.Frame(30);
    EXPECT_EQ(pinched, 0) << "a finger is still down";
    _input.TouchUp(0, {100, 100});
    _input.Frame(1);
    RunFrames(10);  // within 0.15 s of the release
    EXPECT_EQ(pinched, 1);
    RunFrames(60);
    EXPECT_EQ(pinched, 1);
    EXPECT_FALSE(watcher.Enabled());
}

}  // namespace
