#pragma once

// The social screens on the game's composition up to this folder: the stand-in server with this test's
// account, a live global canvas with the built-in English texts, every master table present with the
// icon rows a test names, and pictures shipped in the "Tutorial" folder in place of the icon bundle.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/ScreenDriver.h"
#include "engine/bundle/PngImage.h"
#include "engine/platform/Resources.h"
#include "engine/world/Sprite.h"
#include "masterdata/IconMaster.h"
#include "playerdata/testing/MasterTables.h"
#include "playerdata/testing/PlayerDataFixture.h"
#include "social/SocialRegistration.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

namespace social_testing {

class SocialFixture : public playerdata_testing::ItemSyncFixture, public Nimbel::UI::testing::ScreenDriver {
protected:
    void SetUp() override {
        options.folders = SocialRegistration::Folders;
        ItemSyncFixture::SetUp();
        playerdata_testing::FillMasterData();
        RunFrames(1);
    }

    static void SetIconRows(const std::vector<std::int32_t>& ids) {
        std::vector<IconMaster> rows;
        for (std::int32_t id : ids) rows.emplace_back(id);
        playerdata_testing::Master().Icon = playerdata_testing::Table(std::move(rows));
    }

    // The user save as its file holds it; null without one.
    static std::shared_ptr<UserSave> Stored() {
        if (!UserSave::Exist()) return nullptr;
        return Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave);
    }
    static std::string NameOf(const std::shared_ptr<const engine::Sprite>& sprite) {
        return sprite ? sprite->name : "<none>";
    }
};

}  // namespace social_testing
