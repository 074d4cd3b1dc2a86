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
#include "app/testing/ScreenDriver.h"
#include "engine/core/Engine.h"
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

class PuzzleDialogFixture : public playerdata_testing::GameFixture, public Nimbel::UI::testing::ScreenDriver {
protected:
    void SetUp() override {
        options.folders = PuzzleRegistration::Folders;
        options.canvas = Canvas{.texts = "en", .language = true};
        GameFixture::SetUp();
        FixtureTables::Install();
        User().Initialize();
        PuzzleServices::Shop.Set(shop);
        PuzzleServices::Scenes.Set(scenes);
        // Games play the stages the app ships, not the device's bundles.
        PuzzleServices::Bundles.Reset();
        RunFrames(1);
    }
    static IPuzzleDialogs& Dialogs() { return *PuzzleServices::Dialogs.Get(); }

    RecordingShop shop;
    RecordingScenes scenes;
};

}  // namespace puzzle::testing
