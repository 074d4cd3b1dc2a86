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
#include "app/testing/ScreenDriver.h"
#include "engine/task/Task.h"
#include "playerdata/testing/GameFixture.h"
#include "title/TitleRegistration.h"
#include "title/notice/AppNotification.h"

namespace title_testing {

class NoticeFixture : public playerdata_testing::GameFixture, public Nimbel::UI::testing::ScreenDriver {
protected:
    void SetUp() override {
        options.server = true;
        options.folders = TitleRegistration::Folders;
        options.canvas = Canvas{.texts = "en", .language = true};
        GameFixture::SetUp();
        auto& engine = GetEngine();
        engine.DontDestroyOnLoad(*engine.Instantiate(AppNotification::TemplateName));
        RunFrames(1);
    }
    static int32_t Connecting() { return Nimbel::UI::GlobalCanvas::Instance()->ConnectingCount(); }
    // The message on top of the global stack; null when the top is none.
    static CommonMessage* TopMessage() { return dynamic_cast<CommonMessage*>(Stack().Top()); }
};

}  // namespace title_testing
