#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "app/testing/ScreenDriver.h"
#include "engine/core/Engine.h"
#include "masterdata/testing/MasterRows.h"
#include "playerdata/PlayerDataServices.h"
#include "playerdata/UserManager.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/app/testing/BareHomeScene.h"
#include "playerdata/testing/GameFixture.h"
#include "playerdata/testing/MasterTables.h"

namespace playerdata_testing {

// The asset download window as the scene changes see it: it records what it was asked to show and
// completes when the test says so.
class FakeDownloadScreen final : public IAssetDownloadScreen {
public:
    struct Opening {
        AssetBundleSave::ManifestList list;
        bool checkDependency = false;
    };
    std::vector<Opening> openings;
    std::function<void()> onComplete;
    std::function<void()> onClosed;
    int removedUnused = 0;

    void Open(AssetBundleSave::ManifestList downloadList, bool checkDependency,
              std::function<void()> complete, std::function<void()> closed) override {
        openings.push_back({std::move(downloadList), checkDependency});
        onComplete = std::move(complete);
        onClosed = std::move(closed);
    }
    void RemoveUnusedAssetBundle() override { ++removedUnused; }
};

// The composed game with a live global canvas over a 1920 x 1080 screen, complete master data with one
// spot (401, location 4, background 5) of one stage (40101: levels 11, 12 and 13, 8 targets, 120 s),
// and the fake download window registered.
class SceneFlowFixture : public GameFixture, public Nimbel::UI::testing::ScreenDriver {
protected:
    static constexpr int32_t StageId = 40101;
    static constexpr int32_t SpotId = 401;
    static constexpr int32_t LocationId = 4;
    static constexpr int32_t BackgroundId = 5;

    void SetUp() override {
        if (!options.canvas) options.canvas = Canvas{};
        GameFixture::SetUp();
        RegisterBareHome(GetEngine().GetScenes());
        FillMasterData();
        Master().Spot = Table<SpotMaster>({masterdata::testing::SpotRow{
            .id = SpotId, .location_id = LocationId, .background = BackgroundId}});
        Master().SpotStage = Table<SpotStageMaster>({masterdata::testing::StageRow{.id = StageId,
                                                                                   .spot_id = SpotId,
                                                                                   .level = 1,
                                                                                   .file_ids = {11, 12, 13},
                                                                                   .limit_time = 120,
                                                                                   .target_count = 8}});
        PlayerDataServices::DownloadScreen.Set(_download);
        RunFrames(1);
    }

    static void FinishTutorial() {
        TutorialSave& tutorial = *UserManager::Instance().User->Tutorial;
        for (int i = 0; i < 10 && !tutorial.IsFinished(); ++i) tutorial.Next();
        ASSERT_TRUE(tutorial.IsFinished());
    }
    // The server's list names these bundles, none of them downloaded yet.
    static void ListBundles(const std::vector<std::string>& names) {
        Tarka::Definition::Asset asset;
        asset.values.emplace();
        for (const std::string& name : names)
            asset.values->push_back(name + "-0123456789abcdef0123456789abcdef-1");
        asset.updated_at = 100;
        UserManager::Instance().AssetBundle->UpdateManifestFromApiResponse(asset);
    }
    static SceneTransitionManager& Manager() { return SceneTransitionManager::Instance(); }
    static bool IsTransitioning() { return SceneTransitionManager::Instance().IsTransitioning(); }
    // With a little real time between frames: a scene start loads its bundles on worker threads.
    bool FinishChange() {
        return RunUntilServed([] { return !IsTransitioning(); }, 3000);
    }
    std::string ActiveScene() { return GetEngine().GetScenes().ActiveSceneName(); }

    FakeDownloadScreen _download;
};

}  // namespace playerdata_testing
