#pragma once

// The game composed up to the player data with every master table present and the deco rows a test
// names; TownCanvasFixture adds the live global canvas over a 1920 x 1080 screen, an event system for
// taps and the shipped English texts, for the town's popups, driven with the screen driver.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/ScreenDriver.h"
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

class TownCanvasFixture : public TownFixture, public Nimbel::UI::testing::ScreenDriver {
protected:
    void SetUp() override {
        options.canvas = Canvas{.texts = "en", .language = true};
        TownFixture::SetUp();
        RunFrames(1);
    }
};

}  // namespace town::testing
