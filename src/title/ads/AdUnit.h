#pragma once

#include <cstdint>
#include <string>

// The rewarded-video placements and their ad unit ids. The ids are settings of the deployment, read by
// LoadFromSettings at start-up; until then they are empty.
class AdUnit {
public:
    enum class Type : int32_t { Trunk = 0, Treasure = 1, DailySpot = 2, Gacha = 3 };

    struct Ids {
        std::string AdUnitIdTrunk;
        std::string AdUnitIdTreasure;
        std::string AdUnitIdDailySpot;
        std::string AdUnitIdGacha;
        // The SDK's public test unit for rewarded video.
        std::string TestAdUnitId;
    };

    // Reads "ad_unit_id_trunk", "ad_unit_id_treasure", "ad_unit_id_daily_spot", "ad_unit_id_gacha" and
    // "ad_unit_id_test" from engine::AppSettings; engine::AppSettingsError when one is missing.
    static void LoadFromSettings();
    static void SetIds(Ids ids);
    static const Ids& GetIds();

    // The placement's id; a value outside the enumeration gets the test unit.
    static const std::string& GetAdUnitId(Type type);
};
