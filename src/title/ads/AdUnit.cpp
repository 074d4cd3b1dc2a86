/*
 * Keeps one process-wide set of ad unit ids, replaced as a whole and looked up by placement.
 */
#include "title/ads/AdUnit.h"

#include <utility>

#include "engine/platform/AppSettings.h"

namespace {

AdUnit::Ids& Configured() {
    static AdUnit::Ids ids;
    return ids;
}

}  // namespace

void AdUnit::LoadFromSettings() {
    using engine::AppSettings;
    // Filled by position, so the order must match the fields of Ids; a swap would still compile.
    SetIds({AppSettings::GetString("ad_unit_id_trunk"), AppSettings::GetString("ad_unit_id_treasure"),
            AppSettings::GetString("ad_unit_id_daily_spot"), AppSettings::GetString("ad_unit_id_gacha"),
            AppSettings::GetString("ad_unit_id_test")});
}

void AdUnit::SetIds(Ids ids) {
    Configured() = std::move(ids);
}

const AdUnit::Ids& AdUnit::GetIds() {
    return Configured();
}

const std::string& AdUnit::GetAdUnitId(Type type) {
    const Ids& ids = Configured();
    // Has no default label, so a compiler can warn when a new placement lacks a case.
    switch (type) {
        case Type::Trunk:
            return ids.AdUnitIdTrunk;
        case Type::Treasure:
            return ids.AdUnitIdTreasure;
        case Type::DailySpot:
            return ids.AdUnitIdDailySpot;
        case Type::Gacha:
            return ids.AdUnitIdGacha;
    }
    return ids.TestAdUnitId;
}
