#pragma once

// The game composed up to this folder with its windows registered, the global canvas live over a
// 1920 x 1080 screen, an event system for taps, the shipped English texts, the puzzle's fixture master
// tables and an initialised user; games play the shipped stages. A booster shop and the way home are
// recorded, not opened.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
#include "playerdata/UserSave.h"
#include "playerdata/testing/GameFixture.h"
#include "puzzle/PuzzleRegistration.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/testing/FixtureTables.h"

namespace puzzle::testing {

// The booster shop as the puzzle sees it: what it was opened on, and its close for the test to run.
struct RecordingShop final : IPuzzleShop {
    std::vector<ShopType> opened;
    std::function<void()> onPostHide;
    void OpenShopFromPuzzle(ShopType firstViewType, std::function<void()> postHide) override {
        opened.push_back(firstViewType);
        onPostHide = std::move(postHide);
    }
};

struct RecordingScenes final : IPuzzleScenes {
    int home = 0;
    void TransitionToHome() override { ++home; }
};

class PuzzleDialogFixture : public playerdata_testing::GameFixture {
protected:
    void SetUp() override {
        options.folders = PuzzleRegistration::Folders;
        GameFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        Tarka::DataType::Language::Current = "en";
        TextManager::Instance().LoadFromFile("en");
        auto& engine = GetEngine();
        engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine.DontDestroyOnLoad(*engine.Instantiate(Nimbel::UI::UITemplates::GlobalCanvas));
        FixtureTables::Install();
        User().Initialize();
        PuzzleServices::Shop.Set(shop);
        PuzzleServices::Scenes.Set(scenes);
        // Games play the stages the app ships, not the device's bundles.
        PuzzleServices::Bundles.Reset();
        RunFrames(1);
    }
    static Nimbel::UI::UIStack& Stack() { return Nimbel::UI::GlobalCanvas::UIStack(); }
    static IPuzzleDialogs& Dialogs() { return *PuzzleServices::Dialogs.Get(); }
    template <class T>
    static T* Top() {
        return dynamic_cast<T*>(Stack().Top());
    }
    static std::string ButtonPath(const std::string& window, const std::string& button) {
        return "GlobalCanvas/SafeArea/Container/" + window + "/Container/" + button;
    }
    ::testing::AssertionResult Tap(const std::string& window, const std::string& button) {
        return _input.ClickButton(ButtonPath(window, button));
    }
    void PressBack() { _input.PressKey(engine::KeyCode::Escape); }
    // Runs frames until no animation of the top window runs, so that the next press is taken.
    void FinishAnimations(int maxFrames = 120) { RunUntil(Nimbel::UI::testing::TopWindowAtRest, maxFrames); }

    RecordingShop shop;
    RecordingScenes scenes;
    engine::testing::InputDriver _input;
};

}  // namespace puzzle::testing
