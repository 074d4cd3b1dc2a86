#include "main/DemoPlayer.h"

#include <cstdio>
#include <exception>

#include "app/dialogs/AsyncConfirm.h"
#include "app/dialogs/CommonMessage.h"
#include "app/dialogs/CommonPopup.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/ViewAnimation.h"
#include "assets/AssetDownloadPresenter.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputDevice.h"
#include "engine/platform/Log.h"
#include "engine/task/TaskScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "title/screen/TitlePresenter.h"
#include "title/terms/TermsOfUseDialog.h"
#include "title/webview/WebView.h"

using Nimbel::UI::GlobalCanvas;

namespace {

constexpr int32_t kFinger = 0;
engine::Vector2 g_point{};

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "of unknown type";
    }
}

void Count(DemoResult& result, const std::string& what) {
    if (result.exceptions++ == 0) result.firstException = what;
}

engine::RectTransform* RectOf(engine::Component* component) {
    return component ? engine::RectTransform::Of(component->GetGameObject()) : nullptr;
}

}  // namespace

void DemoResult::WatchReports(const std::shared_ptr<DemoResult>& result) {
    engine::Engine::Instance().SetExceptionHandler([result](std::exception_ptr error) {
        const std::string what = Describe(error);
        std::fprintf(stderr, "engine: unhandled exception: %s\n", what.c_str());
        Count(*result, "unhandled exception: " + what);
    });
    engine::SetUnobservedExceptionReporter([result](std::exception_ptr error) {
        const std::string what = Describe(error);
        engine::Log::Error("unobserved task exception: " + what);
        Count(*result, "unobserved task exception: " + what);
    });
}

std::optional<std::string> DemoResult::Failure() const {
    if (!reachedEnd)
        return "the demo stopped short of home: " +
               (reason.empty() ? "the program was stopped first" : reason);
    if (exceptions == 0) return std::nullopt;
    return "the demo reached home, but the engine reported " + std::to_string(exceptions) +
           (exceptions == 1 ? " exception: " : " exceptions, the first: ") + firstException;
}

void DemoPlayer::Update() {
    if (_stopped) return;
    ++_frames;
    if (_fingerDown) {
        engine::InputDevice::TouchUp(kFinger, g_point);
        _fingerDown = false;
        _wait = Pause;
        return;
    }
    if (_frames >= MaxFrames) {
        Stop("the home screen was not reached in time");
        return;
    }
    if (_wait > 0) {
        --_wait;
        return;
    }
    Act();
}

void DemoPlayer::Act() {
    if (SceneTransitionManager::Instance().IsTransitioning() || GlobalCanvas::IsConnecting()) return;
    if (auto* top = dynamic_cast<engine::Component*>(GlobalCanvas::UIStack().Top())) {
        auto* animation = top->GetGameObject().GetComponent<Nimbel::UI::ViewAnimation>();
        if (animation && animation->IsRunningAnimation()) return;
        if (auto* terms = dynamic_cast<TermsOfUseDialog*>(top)) {
            if (!_termsRead) {
                _termsRead = true;
                Tap(RectOf(terms->GetParts().termsOfUse.Get()), "the terms of use page");
            } else {
                Tap(RectOf(terms->GetParts().agree.Get()), "Agree");
            }
        } else if (auto* page = dynamic_cast<WebView*>(top)) {
            Tap(RectOf(page->GetParts().closeButton.Get()), "Close");
        } else if (auto* confirm = dynamic_cast<AsyncConfirm*>(top)) {
            Tap(RectOf(confirm->GetParts().okButton.Get()), "OK");
        } else if (dynamic_cast<AssetDownloadPresenter*>(top)) {
            // The download runs by itself and the window leaves when it is done.
        } else if (auto* message = dynamic_cast<CommonMessage*>(top)) {
            Tap(RectOf(message->GetParts().ok.Get()), "OK");
        } else if (auto* popup = dynamic_cast<CommonPopup*>(top)) {
            Tap(RectOf(popup->GetParts().ok.Get()), "OK");
        } else {
            Stop("it does not know the window " + top->GetGameObject().Name());
        }
        return;
    }

    const std::string& scene = engine::Engine::Instance().GetScenes().ActiveSceneName();
    if (scene == "Home") {
        // A moment on the home screen, then the program stops.
        if (_homeFrames < 0) _homeFrames = _frames;
        if (_frames - _homeFrames >= 60) Stop("the player is at home", true);
        return;
    }
    if (scene != "Title") return;
    engine::GameObject* title = nullptr;
    const engine::Scene& active = engine::Engine::Instance().GetScenes().ActiveScene();
    for (std::size_t i = 0; i < active.RootCount() && !title; ++i) {
        if (active.GetRoot(i).Name() == "Title") title = &active.GetRoot(i);
    }
    auto* presenter = title ? title->GetComponent<TitlePresenter>() : nullptr;
    if (!presenter || !presenter->IsStarted() || !presenter->Model() || presenter->Model()->IsLoading())
        return;
    if (_titleTaps >= MaxTitleTaps) {
        Stop("the title was tapped " + std::to_string(_titleTaps) + " times without reaching home");
        return;
    }
    ++_titleTaps;
    engine::Transform* tapScreen = title->GetTransform().Find("TapScreen");
    Tap(tapScreen ? engine::RectTransform::Of(tapScreen->GetGameObject()) : nullptr, "the title screen");
}

void DemoPlayer::Tap(engine::RectTransform* rect, const std::string& what) {
    if (!rect) {
        Stop(what + " is not on screen");
        return;
    }
    engine::Canvas* canvas = engine::Canvas::Find(rect->GetGameObject());
    if (canvas) canvas->RootCanvas().Refresh();
    engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    const engine::Vector2 centre = rect->GetRect().Center();
    g_point = engine::RectTransform::WorldToScreenPoint(
        camera, rect->GetTransform().TransformPoint({centre.x, centre.y, 0}));
    engine::Log::Info("player taps " + what);
    engine::InputDevice::TouchDown(kFinger, g_point);
    _fingerDown = true;
}

void DemoPlayer::Stop(const std::string& why, bool reachedEnd) {
    _stopped = true;
    engine::Log::Info("the demo ends: " + why);
    if (_result) {
        _result->reachedEnd = reachedEnd;
        _result->reason = reachedEnd ? std::string() : why;
    }
    engine::Application::RequestStop();
}
