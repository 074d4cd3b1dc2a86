#pragma once

// The tiny town built as a scene, driven by taps and drags on the screen, with the master rows of its
// objects and the pictures of its decos.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/camera/TouchData.h"
#include "engine/rx/Subscription.h"
#include "masterdata/DecoProductionEffectMaster.h"
#include "masterdata/DecoProductionMaster.h"
#include "masterdata/ItemMaster.h"
#include "masterdata/LocationMaster.h"
#include "masterdata/SpotMaster.h"
#include "town/map/TownScene.h"
#include "town/testing/TownObjectsFixture.h"

namespace town::testing {

using engine::Vector2;
using engine::Vector3;

// The tiny town with its edit UI and production layer, driven by taps and drags on the screen. Location 1
// stands at (1, 1), location 2 at (−1, 2); production 4 at (−3, 1) makes a material every hour. Deco 10 is
// 2 by 3 tiles with a picture of 2 by 1.5 world units, deco 11 one tile.
class MapSceneFixture : public TownObjectsFixture {
protected:
    void SetUp() override {
        TownObjectsFixture::SetUp();
        auto& master = playerdata_testing::Master();
        master.Location = Rows<LocationMaster>(
            {{1, std::nullopt, std::nullopt, 100, 100}, {2, std::nullopt, std::nullopt, -100, 200}});
        master.Spot = Rows<SpotMaster>({{11, 1, 0, 0, 0, 0, 0, 0, 0}, {12, 3, 0, 0, 0, 0, 0, 0, 0}});
        master.DecoProduction = Rows<DecoProductionMaster>({{4, 1, -300, 100}});
        master.DecoProductionEffect = Rows<DecoProductionEffectMaster>({{1, 1, 1, 3600, 30, 1}});
        master.Item = Rows<ItemMaster>({{30, static_cast<int32_t>(ItemType::Material), 3}});
        SetDecoRows({Deco(10, 2, 3), Deco(11, 1, 1)});
        engine::testing::TestBundle decos("deco");
        decos.Sprite("deco_10", 200, 150, {0.5f, 0}).Sprite("deco_11", 100, 100, {0.5f, 0});
        AddBundle(decos);
        Await(icons->LoadDeco());
        town = TownScene::Build(TownSceneData::Tiny(), SceneOptions());
        RunFrames(1);
        presenter().Load(Layout());
        presenter().AddLocation({1, 2});
        if (town.building) building().AddProduction(ProductionDecoData(4, 0));
        // As the home screen does: every tap first hides the production popups.
        watching.push_back(presenter().OnTouchScreen().Subscribe([this] {
            if (town.building) building().HideAllProductionPopup();
            events.push_back("screen");
        }));
        watching.push_back(presenter().OnTouchLocation().Subscribe(
            [this](int32_t id) { events.push_back("location " + std::to_string(id)); }));
        watching.push_back(presenter().OnTouchProduction().Subscribe(
            [this](int32_t id) { events.push_back("production " + std::to_string(id)); }));
        watching.push_back(presenter().OnTouchTrunk().Subscribe([this] { events.push_back("trunk"); }));
        watching.push_back(presenter().OnOpenLocationWithMark().Subscribe(
            [this](int32_t id) { events.push_back("spot " + std::to_string(id)); }));
        watching.push_back(presenter().OnSaveMap().Subscribe(
            [this](const MapEditData& layout) { saved.push_back(layout); }));
        watching.push_back(presenter().OnExitMap().Subscribe([this] { events.push_back("exit"); }));
        watching.push_back(town.cameraController->OnPointerUpAction().Subscribe(
            [this](const TouchData& touch) { lastUp = touch; }));
        RunFrames(2);
    }

    // The home town's map; a friend's town takes neither edit mode nor productions.
    virtual TownScene::Options SceneOptions() const {
        return {.editable = true, .productions = true, .residents = false};
    }
    virtual MapEditData Layout() const { return {}; }

    MapPresenter& presenter() { return *town.presenter; }
    MapView& view() { return *town.view; }
    MapModel& model() { return *town.presenter->Model(); }
    MapBuilding& building() { return *town.building; }
    const MapView::Parts& parts() { return view().GetParts(); }
    MovingDummyTileObject& dummy() { return *parts().movingDummyTileObject; }

    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 screen = town.camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    Vector3 WorldOf(Vector2 screen) const {
        Vector3 world = town.camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        world.z = 0;
        return world;
    }
    void TapWorld(Vector3 world) { _input.Tap(ScreenOf(world)); }
    ::testing::AssertionResult TapEdit(const std::string& button) {
        return _input.ClickButton(std::string(TownScene::EditCanvas) + "/" + button);
    }
    void EnterEdit(MapModel::DecoCounts owned) {
        presenter().Show(owned);
        RunFrames(30);
    }
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
    static std::set<std::pair<float, float>> CellPositions(const MovingDummyTileObject& moving) {
        std::set<std::pair<float, float>> cells;
        for (const auto& cell : moving.Grids()) {
            const Vector3 at = cell->GetGameObject().GetTransform().LocalPosition();
            cells.insert({at.x, at.y});
        }
        return cells;
    }
    TileCoordinate Moving() const { return town.presenter->Model()->MovingDecoData()->Coordinate; }

    TownScene::Built town;
    std::vector<std::string> events;
    std::vector<MapEditData> saved;
    std::optional<TouchData> lastUp;
    std::vector<engine::Subscription> watching;
};

}  // namespace town::testing
