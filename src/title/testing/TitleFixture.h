#pragma once

// The game composed up to this folder, with the global canvas live, an event system for taps, the shipped
// English texts and, when asked, the stand-in server. A window is driven as a player drives it: taps on
// its buttons by path, the back key, frames on the manual clock.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/dialogs/CommonMessage.h"
#include "app/dialogs/CommonPopup.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/UITemplates.h"
#include "app/stack/ViewAnimation.h"
#include "app/testing/TopWindow.h"
#include "app/text/Language.h"
#include "app/text/TextManager.h"
#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Screen.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/EventSystem.h"
#include "net/ClientHooks.h"
#include "playerdata/testing/GameFixture.h"
#include "title/TitleRegistration.h"

namespace title_testing {

class TitleFixture : public playerdata_testing::GameFixture {
protected:
    // Whether this test runs the stand-in server; set before SetUp.
    bool withServer = false;

    void SetUp() override {
        options.server = withServer;
        options.folders = TitleRegistration::Folders;
        GameFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        Tarka::DataType::Language::Current = "en";
        TextManager::Instance().LoadFromFile("en");
        auto& engine = GetEngine();
        engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine::GameObject* canvas = engine.Instantiate(Nimbel::UI::UITemplates::GlobalCanvas);
        engine.DontDestroyOnLoad(*canvas);
        // The scene flow is not part of this folder: a return to the title is counted.
        Tarka::Network::ClientHooks::TitleScene.Set(_titleScene);
        RunFrames(1);
    }
    static Nimbel::UI::UIStack& Stack() { return Nimbel::UI::GlobalCanvas::UIStack(); }
    static std::string WindowPath(const std::string& window) {
        return "GlobalCanvas/SafeArea/Container/" + window;
    }
    static std::string ButtonPath(const std::string& window, const std::string& button) {
        return WindowPath(window) + "/Container/" + button;
    }
    ::testing::AssertionResult Tap(const std::string& window, const std::string& button) {
        return _input.ClickButton(ButtonPath(window, button));
    }
    // The top of the global stack as a T; null when the top is something else.
    template <class T>
    static T* Top() {
        return dynamic_cast<T*>(Stack().Top());
    }
    // Runs frames until no animation of the top window runs, so that the next tap is taken.
    void FinishAnimations(int maxFrames = 120) { RunUntil(Nimbel::UI::testing::TopWindowAtRest, maxFrames); }
    // Until the connecting indicator has gone (it stays a short while after the exchange, and takes the
    // touches while it shows) and the top window stands still.
    void WaitUntilIdle() {
        RunUntilServed([this] {
            engine::GameObject* connecting = Find("GlobalCanvas/Connecting");
            return !Nimbel::UI::GlobalCanvas::IsConnecting() && (!connecting || !connecting->ActiveSelf());
        });
        FinishAnimations();
    }
    void PressBack() { _input.PressKey(engine::KeyCode::Escape); }
    // The body of the message or popup on top, empty when the top is no such dialog.
    std::string TopBody() {
        if (auto* message = Top<CommonMessage>()) return message->GetParts().bodyText->GetText();
        if (auto* popup = Top<CommonPopup>()) return popup->GetParts().bodyText->GetText();
        return {};
    }

    // Counts the returns to the title.
    struct CountedTitleScene final : Tarka::Network::ITitleScene {
        explicit CountedTitleScene(int& count) : count(count) {}
        void TransitionToTitle() override { ++count; }
        int& count;
    };

    engine::testing::InputDriver _input;
    int titleTransitions = 0;
    CountedTitleScene _titleScene{titleTransitions};
};

}  // namespace title_testing
