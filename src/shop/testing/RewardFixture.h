#pragma once

// The item displays on the game's composition up to the shop: a live global canvas with an event system
// for taps, the built-in English texts, empty master tables, and an icon manager whose fixed pictures
// carry their own names; pictures that a test ships in the "Tutorial" folder stand in for the icon
// bundles.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/UITemplates.h"
#include "app/testing/TopWindow.h"
#include "app/text/TextManager.h"
#include "assets/IconManager.h"
#include "engine/bundle/PngImage.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Sprite.h"
#include "playerdata/testing/GameFixture.h"
#include "playerdata/testing/MasterTables.h"
#include "shop/ShopRegistration.h"

namespace shop_testing {

class RewardFixture : public playerdata_testing::GameFixture {
protected:
    using Picture = std::shared_ptr<const engine::Sprite>;

    void SetUp() override {
        // A derived fixture may ask for a higher table before this runs; never less than the shop's.
        if (options.folders.size() < ShopRegistration::Folders.size()) options.folders = ShopRegistration::Folders;
        GameFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        TextManager::Instance().LoadFromFile("en");
        playerdata_testing::FillMasterData();
        auto& engine = GetEngine();
        engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine.DontDestroyOnLoad(*engine.Instantiate(Nimbel::UI::UITemplates::GlobalCanvas));
        icons = &engine.CreateObject("Icons").AddComponent<IconManager>(IconManager::Pictures{
            Fixed("heart"), Fixed("ruby"), Fixed("ticket"), Fixed("loupe"), Fixed("clock"), Fixed("lantern"),
            Fixed("present"), Fixed("treasure"), Fixed("profile"), Fixed("empty")});
        RunFrames(1);
    }

    static Picture Fixed(const std::string& name) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        return sprite;
    }
    static std::string NameOf(const Picture& picture) { return picture ? picture->name : "<none>"; }


    static Nimbel::UI::UIStack& Stack() { return Nimbel::UI::GlobalCanvas::UIStack(); }
    static std::string ButtonPath(const std::string& dialog, const std::string& button) {
        return "GlobalCanvas/SafeArea/Container/" + dialog + "/Container/" + button;
    }
    void FinishAnimations(int maxFrames = 120) { RunUntil(Nimbel::UI::testing::TopWindowAtRest, maxFrames); }
    void PressBack() { input.PressKey(engine::KeyCode::Escape); }

    IconManager* icons = nullptr;
    engine::testing::InputDriver input;
};

}  // namespace shop_testing
