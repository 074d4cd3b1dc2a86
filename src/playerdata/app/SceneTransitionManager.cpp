#include "playerdata/app/SceneTransitionManager.h"

#include <exception>
#include <stdexcept>

#include "app/GlobalCanvas.h"
#include "app/UIServices.h"
#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/platform/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tween.h"
#include "playerdata/app/LoadingView.h"
#include "playerdata/app/TransitionParameter.h"

namespace {

IAssetDownloadScreen* s_downloadScreen = nullptr;

engine::Tween Fade(const engine::Ref<LoadingView>& view, float from, float to, float seconds) {
    return engine::Tween::FromTo<float>(from, to, seconds, [view](float fade) {
        if (LoadingView* target = view.Get()) target->SetFade(fade);
    });
}

bool IsTutorialFinished() {
    auto* player = Nimbel::UI::UIServices::PlayerState;
    return player && player->IsTutorialFinished();
}

}  // namespace

SceneTransitionManager& SceneTransitionManager::Instance() {
    static SceneTransitionManager instance;
    return instance;
}

void SceneTransitionManager::RegisterTemplates(engine::TemplateRegistry& templates) {
    templates.Register(LoadingView::Template, LoadingView::BuildTemplate);
}

void SceneTransitionManager::SetAssetDownloadScreen(IAssetDownloadScreen* screen) {
    s_downloadScreen = screen;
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

void SceneTransitionManager::TransitionToFriend(std::shared_ptr<FriendData> data) {
    TransitionParameter::Instance().FriendData =
        std::make_shared<TransitionParameter::Friend>(std::move(data));
    TransitionToScene(SceneType::Friend);
}

engine::Task<void> SceneTransitionManager::ChangeScene(SceneType type) {
    using Nimbel::UI::GlobalCanvas;
    engine::Engine& engine = engine::Engine::Instance();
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

        const engine::Tween fadeIn = Fade(view, 0, 1, FadeInSeconds);
        co_await fadeIn;
        const std::string name = GetSceneName(type);
        std::shared_ptr<engine::AsyncOperation> load = engine.GetScenes().LoadSceneAsync(name);
        if (!load) throw std::runtime_error("no scene named " + name);
        co_await engine::Delay(LoadWaitSeconds);
        co_await engine::WaitFor(load);
        co_await engine::WaitUntil([] { return !TransitionParameter::Instance().IsSceneLoading; });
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
    TransitionParameter::Instance().Clear();
}
