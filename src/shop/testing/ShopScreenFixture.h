#pragma once

// The shop's windows on the game's composition up to this folder, against the stand-in server with this
// test's account: a live global canvas with the built-in English texts, every master table present (the
// item rows a test names), and an icon manager whose fixed pictures carry their own names.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/ScreenDriver.h"
#include "assets/IconManager.h"
#include "engine/world/Sprite.h"
#include "masterdata/ItemMaster.h"
#include "masterdata/testing/MasterRows.h"
#include "playerdata/testing/MasterTables.h"
#include "playerdata/testing/PlayerDataFixture.h"
#include "shop/ShopRegistration.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

namespace shop_testing {

class ShopScreenFixture : public playerdata_testing::ItemSyncFixture,
                          public Nimbel::UI::testing::ScreenDriver {
protected:
    void SetUp() override {
        if (options.folders.size() < ShopRegistration::Folders.size())
            options.folders = ShopRegistration::Folders;
        ItemSyncFixture::SetUp();
        playerdata_testing::FillMasterData();
        const auto fixed = [](const std::string& name) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = name;
            return std::shared_ptr<const engine::Sprite>(sprite);
        };
        GetEngine().CreateObject("Icons").AddComponent<IconManager>(IconManager::Pictures{
            fixed("heart"), fixed("ruby"), fixed("ticket"), fixed("loupe"), fixed("clock"), fixed("lantern"),
            fixed("present"), fixed("treasure"), fixed("profile"), fixed("empty")});
        RunFrames(1);
    }

    // The user save as its file holds it; null without one.
    static std::shared_ptr<UserSave> Stored() {
        if (!UserSave::Exist()) return nullptr;
        return Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave);
    }

    static std::string NameOf(const std::shared_ptr<const engine::Sprite>& sprite) {
        return sprite ? sprite->name : "<none>";
    }

public:
    // A tap in the screen's corner, beside the window on top.
    void TapBeside() {
        _input.Tap({20, 20});
        RunFrames(1);
    }
};

}  // namespace shop_testing
