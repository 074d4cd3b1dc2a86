#pragma once

// The game composed up to the player data with every master table present and the deco rows a test
// names; TownCanvasFixture adds the live global canvas over a 1920 x 1080 screen, an event system for
// taps and the shipped English texts, for the town's popups.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/UITemplates.h"
#include "app/testing/TopWindow.h"
#include "app/text/Language.h"
#include "app/text/TextManager.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Screen.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/EventSystem.h"
#include "masterdata/DecoMaster.h"
#include "playerdata/testing/GameFixture.h"
#include "playerdata/testing/MasterTables.h"

namespace town::testing {

class TownFixture : public playerdata_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        playerdata_testing::FillMasterData();
    }

    // A ground deco of a footprint of sizeX by sizeY tiles.
    static DecoMaster Deco(std::int32_t id, std::int32_t sizeX, std::int32_t sizeY) {
        return DecoMaster(id, static_cast<std::int32_t>(DecoType::Field), sizeX, sizeY, 0);
    }
    static void SetDecoRows(std::vector<DecoMaster> rows) {
        playerdata_testing::Master().Deco = playerdata_testing::Table(std::move(rows));
    }
};

class TownCanvasFixture : public TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        Tarka::DataType::Language::Current = "en";
        TextManager::Instance().LoadFromFile("en");
        auto& engine = GetEngine();
        engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine.DontDestroyOnLoad(*engine.Instantiate(Nimbel::UI::UITemplates::GlobalCanvas));
        RunFrames(1);
    }

    static Nimbel::UI::UIStack& Stack() { return Nimbel::UI::GlobalCanvas::UIStack(); }
    template <class T>
    static T* Top() {
        return dynamic_cast<T*>(Stack().Top());
    }
    static std::string ButtonPath(const std::string& window, const std::string& button) {
        return "GlobalCanvas/SafeArea/Container/" + window + "/Container/" + button;
    }
    // Runs frames until no animation of the top window runs, so that the next press is taken.
    void FinishAnimations() { RunUntil(Nimbel::UI::testing::TopWindowAtRest, 120); }
    void PressBack() { input.PressKey(engine::KeyCode::Escape); }

    engine::testing::InputDriver input;
};

}  // namespace town::testing
