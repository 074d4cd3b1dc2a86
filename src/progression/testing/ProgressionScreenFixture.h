#pragma once

// The progression's windows on the game's composition up to this folder, over the item displays'
// fixture (canvas, texts, icon manager), with the spot rules that the puzzle answers in the program
// played by a fake that the test steers.

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/puzzle/SpotSave.h"
#include "progression/ProgressionRegistration.h"
#include "progression/ProgressionServices.h"
#include "shop/testing/RewardFixture.h"

namespace progression_testing {

// New drops by spot, level before and level after; drop spots and opened locations as the test sets them.
class FakeSpotDrops final : public ISpotDrops {
public:
    std::optional<ItemData> GetNewDropItem(std::int32_t spotId, std::int32_t beforeLevel,
                                           std::int32_t afterLevel) override {
        auto it = drops.find({spotId, beforeLevel, afterLevel});
        if (it == drops.end()) return std::nullopt;
        return it->second;
    }
    std::int32_t GetDropSpotIdByItemId(std::int32_t itemId) override {
        auto it = dropSpots.find(itemId);
        return it == dropSpots.end() ? 0 : it->second;
    }
    // As the puzzle's rule has it, a spot the player owns already opens nothing: asked after the spot was
    // added, the answer is 0.
    std::int32_t GetReleasedLocationBySpotId(std::int32_t spotId) override {
        auto it = releasedLocations.find(spotId);
        if (it == releasedLocations.end() || UserManager::Instance().User->Spot->HasSpot(spotId)) return 0;
        return it->second;
    }
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, ItemData> drops;
    // The spot a seek finds by item id, and the location a released spot opens, by spot id.
    std::map<std::int32_t, std::int32_t> dropSpots;
    std::map<std::int32_t, std::int32_t> releasedLocations;
};

class ProgressionScreenFixture : public shop_testing::RewardFixture {
protected:
    void SetUp() override {
        options.folders = ProgressionRegistration::Folders;
        RewardFixture::SetUp();
        ProgressionServices::SpotDrops.Set(spotDrops);
    }

    FakeSpotDrops spotDrops;
};

}  // namespace progression_testing
