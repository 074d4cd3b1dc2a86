#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "masterdata/DataTableProperty.h"
#include "store/SaveStatus.h"

namespace Tarka::Setting {

// The process-wide holder of the master tables and of their version stamp. Only the stamp is stored
// here ("mst.pbs" in the master folder); each table keeps its own cache file.
class MasterData {
public:
    MasterData() = default;
    explicit MasterData(int32_t updatedAt) : _updatedAt(updatedAt) {}
    MasterData(MasterData&&) = default;
    MasterData& operator=(MasterData&&) = default;
    MasterData(const MasterData&) = delete;
    MasterData& operator=(const MasterData&) = delete;

    // The single instance. First use reads the stamp from "mst.pbs" (stamp 0 when the file is missing or
    // unreadable); tables stay absent until LoadFromFile or UpdateFromApiResponse.
    static MasterData& Instance();
    // Forgets the instance, so that the next Instance() reads "mst.pbs" again. For tests.
    static void ResetInstance();

    int32_t UpdatedAt() const { return _updatedAt; }
    void SetUpdatedAt(int32_t updatedAt) { _updatedAt = updatedAt; }
    DataTableProperty& Master() { return _master; }
    const DataTableProperty& Master() const { return _master; }

    // The first row of the setting table, at every call; std::out_of_range when the table is absent or
    // empty (callers check HasData first).
    std::shared_ptr<const SettingMaster> Setting() const;

    // True when the setting table holds a row and none of the 31 tables is absent.
    static bool HasData();

    // Every table from its cache file.
    void LoadFromFile();
    // Replaces the tables that the payload carries (and their caches), then takes over the stamp and
    // saves it; an equal stamp writes nothing. A table that fails to decode ends it with DecodeError
    // before any table is replaced; one whose cache cannot be written ends it with DatatableSaveError.
    // Either leaves the stamp unchanged.
    // The stamp is taken over only when every cache file holds its new rows and "mst.pbs" is written:
    // otherwise the new tables stay in use, the old stamp stays (held and stored, so the next start
    // downloads again) and the result says what failed. Replaced() on the result: the download is kept
    // (a FlushFolder result means "mst.pbs" is in place, only not yet safe from a power cut).
    [[nodiscard]] Nimbel::SaveStatus UpdateFromApiResponse(const RemoteMasterData& values, int32_t updatedAt);
    // The same for a download already decoded (DataTableProperty::Decode).
    [[nodiscard]] Nimbel::SaveStatus UpdateFromApiResponse(const DataTableProperty& decoded,
                                                           int32_t updatedAt);
    // Stamp 0, held at once and saved: the next title load fetches the tables again. The result is that
    // of Save.
    [[nodiscard]] Nimbel::SaveStatus ResetUpdatedTime();
    // Writes the stamp to "mst.pbs"; a failure is also logged.
    [[nodiscard]] Nimbel::SaveStatus Save() const;

    // Lookups over the held tables, in file order; an absent table reads as empty. Single rows are null
    // and lists empty when nothing matches.
    static std::shared_ptr<const SpotStageMaster> GetStage(int32_t spotId, int32_t level);
    static bool IsMaxLvStage(int32_t spotId, int32_t level);
    // The location's ordinary spots (tutorial 0) and its tutorial spots (tutorial 1); other values in
    // neither.
    static std::vector<std::shared_ptr<const SpotMaster>> GetSpots(int32_t locationId);
    static std::vector<std::shared_ptr<const SpotMaster>> GetTutorialSpots(int32_t locationId);
    // The first spot whose open_day is today's open-day type (2 Monday to 8 Sunday, by the server-aware
    // date), which the caller passes in.
    static std::shared_ptr<const SpotMaster> GetCurrentDailySpot(int32_t currentOpenDayType);
    static std::vector<std::shared_ptr<const SpotDropGroupMaster>> GetSpotStageDropGroup(
        const SpotStageMaster& master);
    static std::vector<std::shared_ptr<const SpotTreasureGroupMaster>> GetSpotTreasureGroup(
        const SpotStageMaster& master);
    static std::shared_ptr<const ItemMaster> GetItemMaster(int32_t itemType, int32_t itemNumber);
    static std::shared_ptr<const PlayerLevelMaster> GetPlayerLevelMaster(int32_t level);
    static bool IsMaxPlayerLv(int32_t level);
    // The row with the highest level; of equal highest levels the last in file order. std::out_of_range
    // on an absent or empty table.
    static std::shared_ptr<const PlayerLevelMaster> GetMaxPlayerLevelMaster();
    // The output row of a production deco at a grade; null when the production has no row.
    static std::shared_ptr<const DecoProductionEffectMaster> GetProductionEffectMaster(int32_t productionId,
                                                                                       int32_t grade);
    // Rewards of a friendship level for one resident, including those for every resident (character_id 0).
    static std::vector<std::shared_ptr<const CharacterRewardMaster>> GetCharacterRewardMasterList(
        int32_t characterId, int32_t level);
    static std::vector<std::shared_ptr<const ShopGroupMaster>> GetShopGroup(const ShopMaster& shopMaster);
    // The shop's products in the order its lists show them: priority descending, ties in file order
    // (ArrayOrder would break them by id).
    static std::vector<std::shared_ptr<const ShopMaster>> GetShopOrder();

private:
    int32_t _updatedAt = 0;
    DataTableProperty _master;
};

}  // namespace Tarka::Setting
