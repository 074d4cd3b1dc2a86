#pragma once

// Test support for the title services: the game composed as start-up composes it up to this folder, with the
// stand-in server as the game and the notice server, a live global canvas and event system for taps, the
// challenge banner kept as start-up keeps it, and the English texts.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <type_traits>

#include "app/dialogs/CommonMessage.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/UITemplates.h"
#include "app/stack/ViewAnimation.h"
#include "app/testing/TopWindow.h"
#include "app/text/Language.h"
#include "app/text/TextManager.h"
#include "engine/platform/Screen.h"
#include "engine/task/Task.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/EventSystem.h"
#include "playerdata/testing/GameFixture.h"
#include "title/TitleRegistration.h"
#include "title/notice/AppNotification.h"

namespace title_testing {

class NoticeFixture : public playerdata_testing::GameFixture {
protected:
    void SetUp() override {
        options.server = true;
        options.folders = TitleRegistration::Folders;
        GameFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        Tarka::DataType::Language::Current = "en";
        TextManager::Instance().LoadFromFile("en");
        auto& engine = GetEngine();
        engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine.DontDestroyOnLoad(*engine.Instantiate(Nimbel::UI::UITemplates::GlobalCanvas));
        engine.DontDestroyOnLoad(*engine.Instantiate(AppNotification::TemplateName));
        RunFrames(1);
    }
    static Nimbel::UI::UIStack& Stack() { return Nimbel::UI::GlobalCanvas::UIStack(); }
    static int32_t Connecting() { return Nimbel::UI::GlobalCanvas::Instance()->ConnectingCount(); }
    // The message on top of the global stack; null when the top is none.
    static CommonMessage* TopMessage() { return dynamic_cast<CommonMessage*>(Stack().Top()); }

    // Runs frames until no animation of the top dialog runs, so that the next press is taken.
    void FinishAnimations() { RunUntil(Nimbel::UI::testing::TopWindowAtRest, 120); }
    // The path of a stacked dialog's button, for the input driver.
    static std::string ButtonPath(const std::string& dialog, const std::string& button) {
        return "GlobalCanvas/SafeArea/Container/" + dialog + "/Container/" + button;
    }

    engine::testing::InputDriver _input;
};

}  // namespace title_testing
