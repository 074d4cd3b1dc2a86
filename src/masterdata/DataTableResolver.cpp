/*
 * Fills the type-to-formatter table for master data, once, when the shared instance is built. The
 * constructor adds the helper types found inside rows and payload, then two entries for each of
 * the 31 tables, then three single records. After that the resolver is only handed out as const,
 * so lookups see a fixed set. A new table needs its own AddTable line here; otherwise a lookup of
 * its row type finds nothing.
 */
#include "masterdata/DataTableResolver.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/codec/OrderedMap.h"
#include "engine/codec/StandardFormatters.h"
#include "masterdata/MasterDataFormatter.h"
#include "masterdata/RemoteMasterData.h"
#include "masterdata/SerializerGenerator.h"

using engine::codec::OrderedMapFormatter;
using engine::codec::VectorFormatter;

namespace MessagePack::Resolvers {

namespace {

// Registers the row type and the list a table is decoded from. Lookup goes by exact type, so the
// list must be named with shared pointers to const rows; a vector of plain rows is a different
// type and is not served.
template <class Row, class RowFormatter>
void AddTable(DataTableResolver& resolver) {
    resolver.Add<Row, RowFormatter>();
    resolver.Add<std::vector<std::shared_ptr<const Row>>, VectorFormatter<std::shared_ptr<const Row>>>();
}

}  // namespace

DataTableResolver::DataTableResolver() {
    Add<engine::OrderedMap<std::string, std::string>, OrderedMapFormatter<std::string, std::string>>();
    // Int lists are not tied to one table, so their type is registered once here and not in
    // AddTable.
    Add<std::vector<int32_t>, VectorFormatter<int32_t>>();
    AddTable<BannerMaster, BannerMasterFormatter>(*this);
    AddTable<ChallengeMaster, ChallengeMasterFormatter>(*this);
    AddTable<CharacterLevelMaster, CharacterLevelMasterFormatter>(*this);
    AddTable<CharacterMaster, CharacterMasterFormatter>(*this);
    AddTable<CharacterRewardMaster, CharacterRewardMasterFormatter>(*this);
    AddTable<CurrencyMaster, CurrencyMasterFormatter>(*this);
    AddTable<DecoEffectMaster, DecoEffectMasterFormatter>(*this);
    AddTable<DecoMaster, DecoMasterFormatter>(*this);
    AddTable<DecoProductionEffectMaster, DecoProductionEffectMasterFormatter>(*this);
    AddTable<DecoProductionMaster, DecoProductionMasterFormatter>(*this);
    AddTable<GachaItemMaster, GachaItemMasterFormatter>(*this);
    AddTable<IconMaster, IconMasterFormatter>(*this);
    AddTable<ItemMaster, ItemMasterFormatter>(*this);
    AddTable<LocationEffectMaster, LocationEffectMasterFormatter>(*this);
    AddTable<LocationMaster, LocationMasterFormatter>(*this);
    AddTable<LocationSkinMaster, LocationSkinMasterFormatter>(*this);
    AddTable<PlayerLevelMaster, PlayerLevelMasterFormatter>(*this);
    AddTable<PuzzleItemMaster, PuzzleItemMasterFormatter>(*this);
    AddTable<PuzzleModeMaster, PuzzleModeMasterFormatter>(*this);
    AddTable<QuestMaster, QuestMasterFormatter>(*this);
    AddTable<SettingMaster, SettingMasterFormatter>(*this);
    AddTable<ShopConditionsMaster, ShopConditionsMasterFormatter>(*this);
    AddTable<ShopGroupMaster, ShopGroupMasterFormatter>(*this);
    AddTable<ShopMaster, ShopMasterFormatter>(*this);
    AddTable<ShopSaleMaster, ShopSaleMasterFormatter>(*this);
    AddTable<SpotDropGroupMaster, SpotDropGroupMasterFormatter>(*this);
    AddTable<SpotMaster, SpotMasterFormatter>(*this);
    AddTable<SpotStageMaster, SpotStageMasterFormatter>(*this);
    AddTable<SpotTreasureGroupMaster, SpotTreasureGroupMasterFormatter>(*this);
    AddTable<TrunkItemMaster, TrunkItemMasterFormatter>(*this);
    AddTable<TutorialMaster, TutorialMasterFormatter>(*this);
    // Add registers just the type itself, so no list of these three records is served.
    Add<Tarka::Setting::MasterData, Tarka::Setting::MasterDataFormatter>();
    Add<RemoteMasterData, RemoteMasterDataFormatter>();
    Add<SerializerGenerator, SerializerGeneratorFormatter>();
}

const std::shared_ptr<const DataTableResolver>& DataTableResolver::Instance() {
    // A function-local static is initialised once, even when several threads make the first call
    // together; each later call returns the same pointer.
    static const std::shared_ptr<const DataTableResolver> instance =
        std::make_shared<const DataTableResolver>();
    return instance;
}

}  // namespace MessagePack::Resolvers
