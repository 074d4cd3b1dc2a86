#pragma once

// The home scene of an unfinished tutorial on the game's composition up to the tutorial: the stand-in
// server with this test's account (so that a test sees nothing was sent), a live global canvas with the
// kept managers, the built-in English texts, complete master data with the town locations 1, 2 and 3,
// the spot 11 at location 1 and the item 401, and a tutorial chain of the test's own, started and saved.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/screen/SceneLoadingHold.h"
#include "app/stack/UITemplates.h"
#include "app/testing/ScreenDriver.h"
#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"
#include "masterdata/testing/MasterRows.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/testing/MasterTables.h"
#include "playerdata/testing/PlayerDataFixture.h"
#include "store/LocalData.h"
#include "store/SaveName.h"
#include "town/home/HomePresenter.h"
#include "town/map/MapLocation.h"
#include "town/map/MapView.h"
#include "town/map/TownScene.h"
#include "tutorial/TutorialRegistration.h"
#include "tutorial/home/TutorialHomeModel.h"

namespace tutorial::testing {

class TutorialHomeFixture : public playerdata_testing::ItemSyncFixture, public Nimbel::UI::testing::ScreenDriver {
protected:
    using Step = masterdata::testing::TutorialRow;

    void SetUp() override {
        options.folders = TutorialRegistration::Folders;
        ItemSyncFixture::SetUp();
        using namespace masterdata::testing;
        using playerdata_testing::Master;
        using playerdata_testing::Table;
        playerdata_testing::FillMasterData();
        Master().Location = Table<LocationMaster>({LocationRow{.id = 1, .x = 100, .y = 100},
                                                   LocationRow{.id = 2, .x = -300, .y = 200},
                                                   LocationRow{.id = 3, .x = 300, .y = 300}});
        Master().Spot = Table<SpotMaster>({SpotRow{.id = 11, .location_id = 1}});
        Master().Item = Table<ItemMaster>({ItemRow{.id = 401, .item_type = 5, .item_number = 2}});
        User().Initialize();
        HomePresenter::RegisterScene(GetEngine().GetScenes());
        GetEngine().DontDestroyOnLoad(*GetEngine().Instantiate(Nimbel::UI::UITemplates::Managers));
        RunFrames(1);
    }

    // The chain as the tutorial table, a fresh record started on it and saved; no event reported yet.
    void Chain(const std::vector<Step>& steps) {
        std::vector<TutorialMaster> rows(steps.begin(), steps.end());
        playerdata_testing::Master().Tutorial = playerdata_testing::Table<TutorialMaster>(rows);
        engine::Analytics::Reset();
        User().Tutorial = std::make_shared<TutorialSave>();
        User().Tutorial->Init();
        ASSERT_TRUE(User().Save());
    }

    // Changes to the home scene and runs until its step has run.
    HomePresenter* LoadHome() {
        SceneTransitionManager::Instance().TransitionToHome(false);
        EXPECT_TRUE(RunUntil([this] { return Presenter() && Presenter()->IsStarted(); }, 600));
        EXPECT_TRUE(RunUntil([] { return !SceneTransitionManager::Instance().IsTransitioning(); }, 600));
        RunFrames(10);
        return Presenter();
    }
    HomePresenter* Presenter() {
        engine::GameObject* root = Find(HomePresenter::RootName);
        return root ? root->GetComponent<HomePresenter>() : nullptr;
    }
    TutorialHomeModel* Tutorial() {
        HomePresenter* presenter = Presenter();
        return presenter ? dynamic_cast<TutorialHomeModel*>(presenter->TutorialModel()) : nullptr;
    }

    static std::int32_t StepId() { return UserManager::Instance().User->Tutorial->TutorialId(); }
    // The tutorial record as "us.pbs" holds it.
    static std::int32_t SavedStepId() {
        const auto saved = Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave);
        return saved && saved->Tutorial ? saved->Tutorial->TutorialId() : -1;
    }
    // The "progress" of every "tutorial" event so far.
    static std::vector<std::string> Progress() {
        std::vector<std::string> progress;
        for (const auto& event : engine::Analytics::Events()) {
            if (event.name != "tutorial") continue;
            for (const auto& [name, value] : event.parameters)
                if (name == "progress") progress.push_back(std::get<std::string>(value));
        }
        return progress;
    }

    MapLocation* Location(std::int32_t id) {
        engine::GameObject* map = Find(TownScene::MapRoot);
        if (!map) return nullptr;
        for (MapLocation* location : map->GetComponentsInChildren<MapLocation>(true))
            if (location->LocationId() == id) return location;
        return nullptr;
    }
    std::vector<std::int32_t> LocationIds() {
        std::vector<std::int32_t> ids;
        engine::GameObject* map = Find(TownScene::MapRoot);
        if (map)
            for (MapLocation* location : map->GetComponentsInChildren<MapLocation>(true))
                ids.push_back(location->LocationId());
        return ids;
    }
    bool LocationGuideShown(std::int32_t id) {
        MapLocation* location = Location(id);
        return location && location->GetParts().guideMark && location->GetParts().guideMark->ActiveSelf();
    }
    // A player's tap on the location's icon in the town, once the camera has come to rest.
    void TapLocation(std::int32_t id) {
        RunFrames(60);
        MapLocation* location = Location(id);
        ASSERT_TRUE(location) << "no location " << id;
        engine::Camera* camera = Presenter()->Map()->View()->GetParts().camera.Get();
        ASSERT_TRUE(camera);
        const engine::Vector3 screen = camera->WorldToScreenPoint(location->GetGameObject().GetTransform().Position());
        _input.Tap({screen.x, screen.y});
        RunFrames(2);
    }
    // The home view's guide arrow is up.
    bool MenuGuideShown() {
        UIGuide* guide = Presenter() ? Presenter()->View()->Guide() : nullptr;
        return guide && guide->GetTransform().Find("Container")->GetGameObject().ActiveSelf();
    }
};

}  // namespace tutorial::testing
