/*
 * Holds the one MasterData instance, moves downloaded tables and their version stamp into it, and
 * answers lookups over the tables. An update decodes the payload, installs the tables with their
 * cache files and saves the stamp last, so that a stored stamp does not run ahead of the caches.
 * The lookups reach the instance through Tables() and scan the rows in file order by way of
 * FirstWhere and AllWhere. They hand out shared pointers, so a row stays valid after an update has
 * replaced its table. HasData tells whether the tables are complete enough for Setting().
 */
#include "masterdata/MasterData.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "masterdata/MasterDataFormatter.h"
#include "store/LocalData.h"
#include "store/SaveFolder.h"
#include "store/SaveName.h"

namespace Tarka::Setting {

namespace {

// Created by the first Instance() and destroyed by ResetInstance(), so a reference from Instance()
// must not be kept across a reset.
std::unique_ptr<MasterData> s_instance;

// The rows of a held table, or none while it is absent.
template <class T>
const std::vector<std::shared_ptr<const T>>& RowsOf(const DataTableProperty::Table<T>& table) {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::vector<std::shared_ptr<const T>> none;
    return table ? table->Array() : none;
}

// A linear scan that stops at the first match: of duplicate rows the earliest in the file wins.
template <class T, class Pred>
std::shared_ptr<const T> FirstWhere(const DataTableProperty::Table<T>& table, Pred pred) {
    for (const auto& row : RowsOf(table))
        if (pred(*row)) return row;
    return nullptr;
}

// Copies the pointers, not the rows, and keeps file order.
template <class T, class Pred>
std::vector<std::shared_ptr<const T>> AllWhere(const DataTableProperty::Table<T>& table, Pred pred) {
    std::vector<std::shared_ptr<const T>> rows;
    for (const auto& row : RowsOf(table))
        if (pred(*row)) rows.push_back(row);
    return rows;
}

// Goes through Instance(), so a lookup made before anything else creates the instance and finds
// the tables absent.
const DataTableProperty& Tables() {
    return MasterData::Instance().Master();
}

}  // namespace

MasterData& MasterData::Instance() {
    if (!s_instance)
        s_instance = std::make_unique<MasterData>(
            Nimbel::LocalData::Load<MasterData>(SaveName::Master, SaveFolder::MasterData));
    return *s_instance;
}

void MasterData::ResetInstance() {
    s_instance.reset();
}

// The check here covers an absent table; for a held table without rows the exception comes from
// First().
std::shared_ptr<const SettingMaster> MasterData::Setting() const {
    if (!_master.Setting) throw std::out_of_range("MasterData: the setting table is not loaded");
    return _master.Setting->First();
}

// The null check has to precede Count(), because HasEmpty() is asked last. Apart from setting, a
// table may be held without rows.
bool MasterData::HasData() {
    const DataTableProperty& master = Tables();
    return master.Setting && master.Setting->Count() > 0 && !master.HasEmpty();
}

void MasterData::LoadFromFile() {
    _master.LoadFromLocal();
}

// The argument is evaluated in full before the other overload touches _master, so a decode error
// leaves tables and stamp alone.
Nimbel::SaveStatus MasterData::UpdateFromApiResponse(const RemoteMasterData& values, int32_t updatedAt) {
    return UpdateFromApiResponse(DataTableProperty::Decode(values), updatedAt);
}

// Ends in one of three ways: Install throws and the stamp code is not reached; Install names stale
// caches and an error is built from them; or the caches are current and the stamp decides the
// result.
Nimbel::SaveStatus MasterData::UpdateFromApiResponse(const DataTableProperty& decoded, int32_t updatedAt) {
    // Tables first: a cache that cannot be written leaves the old stamp, so the download is asked for again.
    const std::vector<std::string> staleCaches = _master.Install(decoded);
    if (!staleCaches.empty()) {
        // The next start reads those cache files: under the new stamp it would serve their old rows.
        std::string names;
        // The separator goes before each name but the first: "spot" and "item" give "spot, item".
        for (const std::string& name : staleCaches) names += (names.empty() ? "" : ", ") + name;
        Nimbel::SaveStatus status{
            Nimbel::SaveError::Replace,
            "the cache of " + names + " was not replaced; the stamp stays at " + std::to_string(_updatedAt)};
        engine::Log::Warning("MasterData: " + status.detail);
        return status;
    }
    // The tables are installed by now; an equal stamp spares just the write of "mst.pbs".
    if (updatedAt == _updatedAt) return {};
    // Save() writes the held stamp, so the new one must be in place before the call and the old
    // one kept for the way back.
    const int32_t previous = _updatedAt;
    _updatedAt = updatedAt;
    Nimbel::SaveStatus status = Save();
    // Unsaved, the held stamp goes back to the stored one, so that the server asks for the tables again.
    if (!status.Replaced()) _updatedAt = previous;
    return status;
}

// Unlike an update, this does not roll back: if the save fails, the held stamp is 0 while the file
// keeps its old one.
Nimbel::SaveStatus MasterData::ResetUpdatedTime() {
    _updatedAt = 0;
    return Save();
}

Nimbel::SaveStatus MasterData::Save() const {
    Nimbel::SaveStatus status = Nimbel::LocalData::Save(*this, SaveName::Master, SaveFolder::MasterData);
    if (!status) engine::Log::Warning("MasterData: the version stamp was not saved: " + status.detail);
    return status;
}

std::shared_ptr<const SpotStageMaster> MasterData::GetStage(int32_t spotId, int32_t level) {
    return FirstWhere(Tables().SpotStage, [&](const SpotStageMaster& row) {
        return row.spot_id == spotId && row.level == level;
    });
}

// Asks whether the next level has a row, so a gap counts as the end: with levels 1, 2 and 4, level
// 2 is already the maximum. A spot without stages answers true. The limit is tested first because
// level + 1 would overflow.
bool MasterData::IsMaxLvStage(int32_t spotId, int32_t level) {
    // No level lies above the largest int.
    return level == std::numeric_limits<int32_t>::max() || !GetStage(spotId, level + 1);
}

std::vector<std::shared_ptr<const SpotMaster>> MasterData::GetSpots(int32_t locationId) {
    return AllWhere(Tables().Spot, [&](const SpotMaster& row) {
        return row.location_id == locationId && row.tutorial == 0;
    });
}

std::vector<std::shared_ptr<const SpotMaster>> MasterData::GetTutorialSpots(int32_t locationId) {
    return AllWhere(Tables().Spot, [&](const SpotMaster& row) {
        return row.location_id == locationId && row.tutorial == 1;
    });
}

// Looks at open_day alone, so a tutorial spot can be the answer too.
std::shared_ptr<const SpotMaster> MasterData::GetCurrentDailySpot(int32_t currentOpenDayType) {
    return FirstWhere(Tables().Spot,
                      [&](const SpotMaster& row) { return row.open_day == currentOpenDayType; });
}

std::vector<std::shared_ptr<const SpotDropGroupMaster>> MasterData::GetSpotStageDropGroup(
    const SpotStageMaster& master) {
    return AllWhere(Tables().SpotDropGroup, [&](const SpotDropGroupMaster& row) {
        return row.drop_group_id == master.drop_group_id;
    });
}

std::vector<std::shared_ptr<const SpotTreasureGroupMaster>> MasterData::GetSpotTreasureGroup(
    const SpotStageMaster& master) {
    return AllWhere(Tables().SpotTreasureGroup, [&](const SpotTreasureGroupMaster& row) {
        return row.treasure_group_id == master.treasure_group_id;
    });
}

// The way back from kind and number to the catalogue row.
std::shared_ptr<const ItemMaster> MasterData::GetItemMaster(int32_t itemType, int32_t itemNumber) {
    return FirstWhere(Tables().Item, [&](const ItemMaster& row) {
        return row.item_type == itemType && row.item_number == itemNumber;
    });
}

std::shared_ptr<const PlayerLevelMaster> MasterData::GetPlayerLevelMaster(int32_t level) {
    return FirstWhere(Tables().PlayerLevel, [&](const PlayerLevelMaster& row) { return row.level == level; });
}

// Works like IsMaxLvStage, with the same guard against overflow and the same answer at a gap.
bool MasterData::IsMaxPlayerLv(int32_t level) {
    return level == std::numeric_limits<int32_t>::max() || !GetPlayerLevelMaster(level + 1);
}

std::shared_ptr<const PlayerLevelMaster> MasterData::GetMaxPlayerLevelMaster() {
    const auto& rows = RowsOf(Tables().PlayerLevel);
    // front() on an empty vector is undefined; RowsOf makes this check cover an absent table as
    // well.
    if (rows.empty()) throw std::out_of_range("MasterData: the player_level table holds no row");
    std::shared_ptr<const PlayerLevelMaster> best = rows.front();
    // With >= a later row of the same level takes over: levels 1, 5, 3, 5 end at the fourth row.
    for (const auto& row : rows)
        if (row->level >= best->level) best = row;
    return best;
}

// Two steps: the production id gives its effect group, then group and grade give the output row.
// Production 20 of group 7 at grade 2 finds the first effect row with group 7 and grade 2.
std::shared_ptr<const DecoProductionEffectMaster> MasterData::GetProductionEffectMaster(int32_t productionId,
                                                                                        int32_t grade) {
    const DataTableProperty& master = Tables();
    const auto production = master.DecoProduction ? master.DecoProduction->ByID(productionId) : nullptr;
    if (!production) return nullptr;
    return FirstWhere(master.DecoProductionEffect, [&](const DecoProductionEffectMaster& row) {
        return row.group == production->production_effect_group && row.grade == grade;
    });
}

std::vector<std::shared_ptr<const CharacterRewardMaster>> MasterData::GetCharacterRewardMasterList(
    int32_t characterId, int32_t level) {
    return AllWhere(Tables().CharacterReward, [&](const CharacterRewardMaster& row) {
        // The parentheses are needed: && binds tighter than ||, so without them the resident's own
        // rows would pass at any level.
        return (row.character_id == characterId || row.character_id == 0) && row.level == level;
    });
}

std::vector<std::shared_ptr<const ShopGroupMaster>> MasterData::GetShopGroup(const ShopMaster& shopMaster) {
    return AllWhere(Tables().ShopGroup, [&](const ShopGroupMaster& row) {
        return row.shop_group_id == shopMaster.shop_group_id;
    });
}

std::vector<std::shared_ptr<const ShopMaster>> MasterData::GetShopOrder() {
    // A copy of the pointers, so that sorting leaves the held table in file order.
    std::vector<std::shared_ptr<const ShopMaster>> rows = RowsOf(Tables().Shop);
    // Equal priorities keep their order only with a stable sort: ids 5, 7, 3 with priorities 10,
    // 20, 10 come out as 7, 5, 3.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->priority > b->priority; });
    return rows;
}

}  // namespace Tarka::Setting
