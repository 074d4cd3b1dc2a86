#pragma once

// The home's header and banners on the composition up to the town, against the stand-in server: a live
// global canvas with the English texts, a player strip that records what it is given in place of the
// social folder's, and pictures shipped in the "Tutorial" folder in place of the bundles.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/screen/UIBuilder.h"
#include "app/testing/ScreenDriver.h"
#include "engine/bundle/PngImage.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/testing/InputDriver.h"
#include "engine/world/Sprite.h"
#include "playerdata/testing/MasterTables.h"
#include "playerdata/testing/PlayerDataFixture.h"
#include "town/TownRegistration.h"
#include "town/TownServices.h"
#include "town/home/IHomeHeaderProfile.h"

namespace town::testing {

// What the header has told its player strip last.
class RecordingStrip final : public engine::Component, public IProfileStrip {
public:
    void SetLevel(std::int32_t value) override { level = value; }
    void SetXp(std::int32_t current, std::int32_t max) override { xp = std::to_string(current) + "/" + std::to_string(max); }
    void SetProfile(const std::string& userName, std::int32_t iconId) override {
        name = userName;
        icon = iconId;
    }

    std::int32_t level = -1;
    std::string xp;
    std::string name;
    std::int32_t icon = -1;
};

class RecordingProfiles final : public IHomeHeaderProfile {
public:
    IProfileStrip& CreateProfile(engine::GameObject& parent) override {
        return Nimbel::UI::UIBuilder::Panel(parent, "Strip", {600, 120}).AddComponent<RecordingStrip>();
    }
};

class HomeHeaderFixture : public playerdata_testing::ItemSyncFixture, public Nimbel::UI::testing::ScreenDriver {
protected:
    void SetUp() override {
        options.folders = TownRegistration::Folders;
        ItemSyncFixture::SetUp();
        playerdata_testing::FillMasterData();
        TownServices::HomeHeaderProfile.Set(profiles);
        RunFrames(1);
    }

    // A panel over the global canvas, below its stack, to hold what a test puts on the screen.
    static engine::GameObject& Screen() {
        engine::GameObject* area = engine::testing::InputDriver::FindPath("GlobalCanvas/SafeArea");
        return Nimbel::UI::UIBuilder::Panel(*area, "Screen", {1920, 1080});
    }

    static std::string NameOf(const std::shared_ptr<const engine::Sprite>& picture) {
        return picture ? picture->name : "<none>";
    }

    RecordingProfiles profiles;
};

}  // namespace town::testing
