#pragma once

// Drives the windows of the global canvas as a player does: taps on their buttons, the back key, frames
// until what is on top stands still. A screen fixture derives from it beside its engine fixture (or a
// test keeps one); every step runs the engine's own frames on the test's manual clock.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/dialogs/CommonMessage.h"
#include "app/dialogs/CommonPopup.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/UIStack.h"
#include "app/testing/TopWindow.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Nimbel::UI::testing {

class ScreenDriver {
public:
    static UIStack& Stack() { return GlobalCanvas::UIStack(); }
    // The top of the global stack as a T; null when the top is something else.
    template <class T>
    static T* Top() {
        return dynamic_cast<T*>(Stack().Top());
    }

    // The path of a window on the global stack (its object's name) and of a button in its container.
    static std::string WindowPath(const std::string& window) {
        return "GlobalCanvas/SafeArea/Container/" + window;
    }
    static std::string ButtonPath(const std::string& window, const std::string& button) {
        return WindowPath(window) + "/Container/" + button;
    }

    // Taps a button of the named window, or of the window at hand, or the button itself; success when it
    // was clicked (see InputDriver::ClickButton).
    ::testing::AssertionResult Tap(const std::string& window, const std::string& button) {
        return _input.ClickButton(ButtonPath(window, button));
    }
    ::testing::AssertionResult Tap(const engine::Component& window, const std::string& button) {
        return Tap(window.GetGameObject().Name(), button);
    }
    ::testing::AssertionResult Tap(const engine::Button& button) {
        return _input.ClickButton(PathOf(button));
    }

    // The back key: down, a frame, up, a frame.
    void PressBack() { _input.PressKey(engine::KeyCode::Escape); }

    // Runs frames until no show or hide animation runs on the top window, so that the next tap is taken;
    // false when one still runs after maxFrames (animationFrames unless given).
    bool FinishAnimations() { return FinishAnimations(animationFrames); }
    bool FinishAnimations(int maxFrames) { return RunFramesUntil(TopWindowAtRest, maxFrames, false); }

    // Runs frames, with a little real time between them for a server that answers in real time, until no
    // exchange is under way, the connecting indicator has gone (it stays a short while after the
    // exchange, and takes the touches while it shows) and the top window stands still.
    bool WaitUntilIdle(int maxFrames = 20000) {
        const bool idle = RunFramesUntil(
            [] {
                engine::GameObject* connecting =
                    engine::testing::InputDriver::FindPath("GlobalCanvas/Connecting");
                return !GlobalCanvas::IsConnecting() && (!connecting || !connecting->ActiveSelf());
            },
            maxFrames, true);
        return FinishAnimations() && idle;
    }

    // The texts of the top window that show, in the order of its hierarchy; none with an empty stack.
    static std::vector<std::string> TopTexts() {
        std::vector<std::string> texts;
        auto* top = dynamic_cast<engine::Component*>(Stack().Top());
        if (!top) return texts;
        std::vector<engine::Text*> found;
        top->GetGameObject().GetComponentsInChildren(found, false);
        for (const engine::Text* text : found) texts.push_back(text->GetText());
        return texts;
    }
    // The body of the message or popup on top; empty when the top is no such dialog.
    static std::string TopBody() {
        if (auto* message = Top<CommonMessage>()) return message->GetParts().bodyText->GetText();
        if (auto* popup = Top<CommonPopup>()) return popup->GetParts().bodyText->GetText();
        return {};
    }

protected:
    engine::testing::InputDriver _input;
    // How long FinishAnimations waits at most, in frames, unless told.
    int animationFrames = 120;

private:
    template <class Predicate>
    static bool RunFramesUntil(Predicate&& predicate, int maxFrames, bool realTime) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) return true;
            if (realTime) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine::Engine::Instance().Frame();
        }
        return predicate();
    }

    static std::string PathOf(const engine::Component& component) {
        std::string path = component.GetGameObject().Name();
        for (engine::Transform* parent = component.GetGameObject().GetTransform().Parent(); parent;
             parent = parent->Parent())
            path = parent->GetGameObject().Name() + "/" + path;
        return path;
    }
};

}  // namespace Nimbel::UI::testing
