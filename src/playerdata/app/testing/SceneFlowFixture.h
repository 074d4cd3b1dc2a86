#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/UITemplates.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/EventSystem.h"
#include "playerdata/PlayerDataServices.h"
#include "playerdata/UserManager.h"
#include "playerdata/app/SceneTransitionManager.h"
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
class SceneFlowFixture : public GameFixture {
protected:
    static constexpr int32_t StageId = 40101;
    static constexpr int32_t SpotId = 401;
    static constexpr int32_t LocationId = 4;
    static constexpr int32_t BackgroundId = 5;

    void SetUp() override {
        GameFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        auto& engine = GetEngine();
        engine::GameObject& events = engine.CreateObject("EventSystem");
        events.AddComponent<engine::EventSystem>();
        engine.DontDestroyOnLoad(events);
        engine.DontDestroyOnLoad(*engine.Instantiate(Nimbel::UI::UITemplates::GlobalCanvas));
        FillMasterData();
        Master().Spot = Table<SpotMaster>({SpotMaster(SpotId, LocationId, 0, 0, 0, BackgroundId, 0, 0, 0)});
        Master().SpotStage = Table<SpotStageMaster>(
            {SpotStageMaster(StageId, SpotId, 1, {11, 12, 13}, 0, 120, 8, 0, 0, 0, 0, 0, 0)});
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
    bool FinishChange() {
        if (RunUntil([] { return !IsTransitioning(); }, 600)) return true;
        // The change waits for the bundles it reads on worker threads, which a loaded machine can keep
        // longer than those frames take: give them real time, not only frames.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (IsTransitioning() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            RunFrames(1);
        }
        return !IsTransitioning();
    }
    std::string ActiveScene() { return GetEngine().GetScenes().ActiveSceneName(); }
    static Nimbel::UI::UIStack& Stack() { return Nimbel::UI::GlobalCanvas::UIStack(); }

    FakeDownloadScreen _download;
    engine::testing::InputDriver _input;
};

}  // namespace playerdata_testing
