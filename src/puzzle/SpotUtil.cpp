/*
 * Answers questions about spots by matching the master tables against a player's spot save: new
 * spots in a location, where an item drops, which location a spot opens, and what a higher level
 * adds. Tables are scanned in file order, so the first matching row decides, and a table that is
 * not loaded counts as empty. The overloads at the end fetch the current user's save and pass it
 * on to those that take one; GetNewDropItem needs the master tables alone.
 */
#include "puzzle/SpotUtil.h"

#include <algorithm>
#include <vector>

#include "app/toolkit/ExtensionMethod.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/puzzle/SpotSave.h"

namespace {

// Needs a current user with a spot save, since both pointers are followed unchecked. Only the
// overloads without a save argument depend on it.
const SpotSave& UserSpots() {
    return *UserManager::Instance().User->Spot;
}

const DataTableProperty& Tables() {
    return Tarka::Setting::MasterData::Instance().Master();
}

// The rows of a table in file order; none for a table that was never loaded.
template <class T>
const std::vector<std::shared_ptr<const T>>& RowsOf(const DataTableProperty::Table<T>& table) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<std::shared_ptr<const T>> none;
    return table ? table->Array() : none;
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::ranges::find(list, value) != list.end();
}

// The drop group of the first stage of the spot at that level.
std::optional<std::int32_t> StageDropGroup(std::int32_t spotId, std::int32_t level) {
    for (const auto& stage : RowsOf(Tables().SpotStage))
        if (stage->spot_id == spotId && stage->level == level) return stage->drop_group_id;
    // No value means there is no such stage, which keeps that case apart from any group id, 0
    // included.
    return std::nullopt;
}

}  // namespace

bool SpotUtil::HasNewSpotInLocation(const SpotSave& spots, std::int32_t locationId) {
    for (const auto& spot : RowsOf(Tables().Spot))
        if (spot->location_id == locationId && spots.IsNewSpot(spot->id)) return true;
    return false;
}

std::int32_t SpotUtil::GetDropSpotIdByItemId(const SpotSave& spots, std::int32_t itemId) {
    // An item may belong to several drop groups, so all of them are gathered before the stages are
    // searched.
    std::vector<std::int32_t> groups;
    for (const auto& drop : RowsOf(Tables().SpotDropGroup))
        if (drop->drop_item_id == itemId) groups.push_back(drop->drop_group_id);
    if (groups.empty()) return 0;
    for (const auto& stage : RowsOf(Tables().SpotStage)) {
        if (!Contains(groups, stage->drop_group_id) || !spots.HasSpot(stage->spot_id)) continue;
        // A stage counts once its spot has reached the stage's level: at spot level 2, stages of
        // level 1 and 2 qualify and one of level 3 does not.
        if (spots.GetProgress(stage->spot_id).Level >= stage->level) return stage->spot_id;
    }
    return 0;
}

std::int32_t SpotUtil::GetReleasedLocationBySpotId(const SpotSave& spots, std::int32_t releasedSpotId) {
    const auto& spotTable = Tables().Spot;
    const auto released = spotTable ? spotTable->ByID(releasedSpotId) : nullptr;
    if (!released) return 0;
    const std::int32_t locationId = released->location_id;
    // The scan includes the released spot itself, so this must be asked before that spot is added
    // to the save; once it is owned the answer is 0.
    for (const auto& spot : RowsOf(spotTable))
        if (spot->location_id == locationId && spots.HasSpot(spot->id)) return 0;
    return locationId;
}

std::optional<ItemData> SpotUtil::GetNewDropItem(std::int32_t spotId, std::int32_t beforeLevel,
                                                 std::int32_t afterLevel) {
    const auto before = StageDropGroup(spotId, beforeLevel);
    const auto after = StageDropGroup(spotId, afterLevel);
    // Two levels that share a drop group cannot differ in their items, and with either stage
    // missing there is nothing to compare.
    if (!before || !after || *before == *after) return std::nullopt;

    std::vector<std::int32_t> known;
    std::vector<std::int32_t> added;
    const auto& drops = RowsOf(Tables().SpotDropGroup);
    for (const auto& drop : drops)
        if (drop->drop_group_id == *before) known.push_back(drop->drop_item_id);
    for (const auto& drop : drops) {
        if (drop->drop_group_id != *after) continue;
        // Keeps only items the old group lacks, each once. With {3, 4} before and {3, 5, 6} after,
        // added becomes {5, 6}, and only the first, 5, is reported below.
        if (Contains(added, drop->drop_item_id) || Contains(known, drop->drop_item_id)) continue;
        added.push_back(drop->drop_item_id);
    }
    if (added.empty()) return std::nullopt;
    const auto& items = Tables().Item;
    // One new item is reported even when the level adds several, with a count of 1.
    return Nimbel::ExtensionMethod::ToItemData(items ? items->ByID(added.front()) : nullptr, 1);
}

bool SpotUtil::HasNewSpotInLocation(std::int32_t locationId) {
    return HasNewSpotInLocation(UserSpots(), locationId);
}

std::int32_t SpotUtil::GetDropSpotIdByItemId(std::int32_t itemId) {
    return GetDropSpotIdByItemId(UserSpots(), itemId);
}

std::int32_t SpotUtil::GetReleasedLocationBySpotId(std::int32_t releasedSpotId) {
    return GetReleasedLocationBySpotId(UserSpots(), releasedSpotId);
}
