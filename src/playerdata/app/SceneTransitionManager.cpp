#include "playerdata/app/SceneTransitionManager.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/UIServices.h"
#include "app/screen/SceneLoadingHold.h"
#include "app/stack/GlobalCanvas.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tween.h"
#include "masterdata/MasterData.h"
#include "net/ApplicationStatus.h"
#include "playerdata/PlayerDataServices.h"
#include "playerdata/UserManager.h"
#include "playerdata/app/LoadingView.h"
#include "playerdata/app/TransitionParameter.h"
#include "playerdata/assets/AssetBundleName.h"
#include "playerdata/assets/AssetBundleSave.h"

namespace {

engine::Tween Fade(const engine::Ref<LoadingView>& view, float from, float to, float seconds) {
    return engine::Tween::FromTo<float>(from, to, seconds, [view](float fade) {
        if (LoadingView* target = view.Get()) target->SetFade(fade);
    });
}

bool IsTutorialFinished() {
    return UserManager::Instance().IsTutorialFinished();
}

// The downloaded bundles the scene takes on the spot when it wakes: a stage's background and level with
// what they depend on.
std::vector<std::string> BundlesTakenOnLoad(SceneType type, const TransitionParameter::Carried& carried) {
    std::vector<std::string> names;
    if (type != SceneType::Puzzle || carried.StageData.Id == 0) return names;
    const std::int32_t background = carried.StageData.BackGroundId;
    for (const auto& info : UserManager::Instance().AssetBundle->CreateAssetBundleList(
             {Nimbel::AssetBundleName::GetPuzzleBackground(background),
              Nimbel::AssetBundleName::GetPuzzleLevel(background)})) {
        if (info && info->name) names.push_back(*info->name);
    }
    return names;
}

}  // namespace

SceneTransitionManager& SceneTransitionManager::Instance() {
    static SceneTransitionManager instance;
    return instance;
}

void SceneTransitionManager::Reset() {
    _runningChanges = 0;
}

std::string SceneTransitionManager::GetSceneName(SceneType type) {
    switch (type) {
        case SceneType::Home:
            return "Home";
        case SceneType::Puzzle:
            return "Puzzle";
        case SceneType::Friend:
            return "Friend";
        case SceneType::Title:
        default:
            return "Title";
    }
}

void SceneTransitionManager::TransitionToScene(SceneType type) {
    TransitionParameter::Instance().IsTutorialTransition = !IsTutorialFinished();
    ChangeScene(type).Forget();
}

void SceneTransitionManager::TransitionToHome(bool checkAssetBundle, std::function<void()> onDownloadClosed) {
    const AssetBundleSave& bundles = *UserManager::Instance().AssetBundle;
    IAssetDownloadScreen* screen = checkAssetBundle && bundles.NeedDownloadAssetBundle(false)
                                       ? PlayerDataServices::DownloadScreen.Get()
                                       : nullptr;
    if (screen) {
        // The download replaces what the icons and the cache hold.
        if (auto* icons = Nimbel::UI::UIServices::Icons.Get()) icons->Clear();
        screen->RemoveUnusedAssetBundle();
        screen->Open(
            bundles.GetAssetListNeedToDownload(), false,
            [] { SceneTransitionManager::Instance().TransitionToScene(SceneType::Home); },
            [onClosed = std::move(onDownloadClosed)] {
                // A declined or failed download changes to the title, which clears the stack and the window
                // with it; only a close that keeps the scene hands it back.
                if (onClosed && !SceneTransitionManager::Instance().IsTransitioning()) onClosed();
            });
        return;
    }
    TransitionToScene(SceneType::Home);
}

void SceneTransitionManager::TransitionToPuzzle(int32_t stageId, PuzzleModeType modeType,
                                                int32_t puzzleRule) {
    const auto& tables = Tarka::Setting::MasterData::Instance().Master();
    auto stage = tables.SpotStage ? tables.SpotStage->ByID(stageId) : nullptr;
    if (!stage) {
        engine::Log::Error("no stage " + std::to_string(stageId) + " to play");
        return;
    }
    const int32_t levelId = Nimbel::ExtensionMethod::Random(stage->file_ids);
    TransitionToPuzzle(stageId, levelId, stage->target_count, stage->limit_time, modeType, puzzleRule);
}

void SceneTransitionManager::TransitionToPuzzle(int32_t stageId, int32_t levelId, int32_t targetCount,
                                                int32_t limitTime, PuzzleModeType modeType,
                                                int32_t puzzleRule) {
    const auto& tables = Tarka::Setting::MasterData::Instance().Master();
    auto stage = tables.SpotStage ? tables.SpotStage->ByID(stageId) : nullptr;
    auto spot = stage && tables.Spot ? tables.Spot->ByID(stage->spot_id) : nullptr;
    if (!spot) {
        engine::Log::Error("no stage " + std::to_string(stageId) + " or spot to play");
        return;
    }
    UserManager& manager = UserManager::Instance();
    PuzzleModeSave& modes = *manager.User->PuzzleMode;
    TransitionParameter::Instance().StageData = TransitionParameter::Stage{
        .Id = stageId,
        .LevelId = levelId,
        .BackGroundId = spot->background,
        .PuzzleTargetCount = targetCount,
        .PuzzleLimitTime = limitTime,
        .ModeType = modeType,
        .TutorialPuzzleRule = puzzleRule,
        .PuzzleModeTutorial = !modes.IsTutorialFinished(modeType),
    };
    // The explanation counts as shown from now on; the flag reaches "us.pbs" with the next save.
    modes.SetTutorialFinish(modeType);
    Tarka::Network::ApplicationStatus::SetLastPlayedLocation(spot->location_id);

    // The tutorial's puzzles come with the app; only a finished tutorial looks at the spot's bundles.
    if (manager.IsTutorialFinished()) {
        AssetBundleSave::ManifestList missing =
            manager.AssetBundle->GetSpotAssetListNeedToDownload(spot->background);
        IAssetDownloadScreen* screen = missing.empty() ? nullptr : PlayerDataServices::DownloadScreen.Get();
        if (screen) {
            screen->Open(std::move(missing), true,
                         [] { SceneTransitionManager::Instance().TransitionToScene(SceneType::Puzzle); }, {});
            return;
        }
    }
    TransitionToScene(SceneType::Puzzle);
}

void SceneTransitionManager::TransitionToFriend(std::shared_ptr<FriendData> data) {
    TransitionParameter::Instance().FriendData =
        std::make_shared<TransitionParameter::Friend>(std::move(data));
    TransitionToScene(SceneType::Friend);
}

engine::Task<void> SceneTransitionManager::ChangeScene(SceneType type) {
    using Nimbel::UI::GlobalCanvas;
    engine::Engine& engine = engine::Engine::Instance();
    const uint64_t change = ++_changesStarted;
    const TransitionParameter::Carried carried = TransitionParameter::Instance().Take();
    engine::Ref<engine::GameObject> overlay;
    bool counted = false;
    bool holdsBackKey = false;
    try {
        Nimbel::UI::UIStack& stack = GlobalCanvas::UIStack();
        // Every window and dialog goes without its pop action.
        stack.Clear();
        // The stack draws as a screen overlay until the new scene's presenter gives it its camera.
        stack.OverlayCamera();
        engine::GameObject& object = GlobalCanvas::AddOverlay(LoadingView::Template);
        overlay = &object;
        engine::Ref<LoadingView> view = object.GetComponent<LoadingView>();
        if (!view) throw std::logic_error("the overlay template carries no LoadingView");
        ++_runningChanges;
        counted = true;
        // A back key during the change would act on a scene that is going away.
        GlobalCanvas::AddIgnoreBackKey();
        holdsBackKey = true;

        // The bundles the new scene loads on the spot are read and decoded off the frame while the overlay
        // fades in; the scene loads once they are in, and finds them ready.
        engine::Task<void> preload;
        if (IBundlePreload* bundles = PlayerDataServices::BundlePreload.Get()) {
            std::vector<std::string> names = BundlesTakenOnLoad(type, carried);
            if (!names.empty()) preload = bundles->Preload(std::move(names));
        }
        const engine::Tween fadeIn = Fade(view, 0, 1, FadeInSeconds);
        co_await fadeIn;
        if (preload.IsValid()) co_await preload;
        const std::string name = GetSceneName(type);
        std::shared_ptr<engine::AsyncOperation> load = engine.GetScenes().LoadSceneAsync(name);
        if (!load) throw std::runtime_error("no scene named " + name);
        co_await engine::Delay(LoadWaitSeconds);
        co_await engine::WaitFor(load);
        co_await engine::WaitUntil([] { return !SceneLoadingHold::AnyHeld(); });
        const engine::Tween fadeOut = Fade(view, 1, 0, FadeOutSeconds);
        co_await fadeOut;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("scene change to ") + GetSceneName(type) + " failed: " + error.what());
    } catch (...) {
        engine::Log::Error("scene change to " + GetSceneName(type) + " failed");
    }
    // Whatever happened, the game stays usable: no overlay, no back-key hold, no change counted.
    if (engine::GameObject* object = overlay.Get()) engine.Destroy(*object);
    if (holdsBackKey && GlobalCanvas::Instance()) GlobalCanvas::RemoveIgnoreBackKey();
    if (counted) --_runningChanges;
    // A change asked for meanwhile (a friend visit in this change's last second) carries what stands now.
    if (change == _changesStarted) TransitionParameter::Instance().Clear(carried);
}
