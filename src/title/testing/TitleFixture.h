#pragma once

// The game composed up to this folder, with the global canvas live, an event system for taps, the shipped
// English texts and, when asked, the stand-in server. A window is driven as a player drives it, with the
// screen driver: taps on its buttons by path, the back key, frames on the manual clock.

#include <gtest/gtest.h>

#include <string>

#include "app/testing/ScreenDriver.h"
#include "net/ClientHooks.h"
#include "playerdata/testing/GameFixture.h"
#include "title/TitleRegistration.h"

namespace title_testing {

class TitleFixture : public playerdata_testing::GameFixture, public Nimbel::UI::testing::ScreenDriver {
protected:
    // Whether this test runs the stand-in server; set before SetUp.
    bool withServer = false;

    void SetUp() override {
        options.server = withServer;
        options.folders = TitleRegistration::Folders;
        options.canvas = Canvas{.texts = "en", .language = true};
        GameFixture::SetUp();
        // The scene flow is not part of this folder: a return to the title is counted.
        Tarka::Network::ClientHooks::TitleScene.Set(_titleScene);
        RunFrames(1);
    }
    // Counts the returns to the title.
    struct CountedTitleScene final : Tarka::Network::ITitleScene {
        explicit CountedTitleScene(int& count) : count(count) {}
        void TransitionToTitle() override { ++count; }
        int& count;
    };

    int titleTransitions = 0;
    CountedTitleScene _titleScene{titleTransitions};
};

}  // namespace title_testing
