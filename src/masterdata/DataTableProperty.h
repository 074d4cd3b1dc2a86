#pragma once

#include <memory>
#include <string>
#include <vector>

#include "masterdata/BannerMaster.h"
#include "masterdata/ChallengeMaster.h"
#include "masterdata/CharacterLevelMaster.h"
#include "masterdata/CharacterMaster.h"
#include "masterdata/CharacterRewardMaster.h"
#include "masterdata/CurrencyMaster.h"
#include "masterdata/Datatable.h"
#include "masterdata/DecoEffectMaster.h"
#include "masterdata/DecoMaster.h"
#include "masterdata/DecoProductionEffectMaster.h"
#include "masterdata/DecoProductionMaster.h"
#include "masterdata/GachaItemMaster.h"
#include "masterdata/IconMaster.h"
#include "masterdata/ItemMaster.h"
#include "masterdata/LocationEffectMaster.h"
#include "masterdata/LocationMaster.h"
#include "masterdata/LocationSkinMaster.h"
#include "masterdata/PlayerLevelMaster.h"
#include "masterdata/PuzzleItemMaster.h"
#include "masterdata/PuzzleModeMaster.h"
#include "masterdata/QuestMaster.h"
#include "masterdata/RemoteMasterData.h"
#include "masterdata/SettingMaster.h"
#include "masterdata/ShopConditionsMaster.h"
#include "masterdata/ShopGroupMaster.h"
#include "masterdata/ShopMaster.h"
#include "masterdata/ShopSaleMaster.h"
#include "masterdata/SpotDropGroupMaster.h"
#include "masterdata/SpotMaster.h"
#include "masterdata/SpotStageMaster.h"
#include "masterdata/SpotTreasureGroupMaster.h"
#include "masterdata/TrunkItemMaster.h"
#include "masterdata/TutorialMaster.h"

// The registry of the 31 master tables, one property per table. A property is null while its table is
// absent (never loaded); a loaded table may be empty. Every loader walks the tables in the order below.
class DataTableProperty {
public:
    template <class T>
    using Table = std::shared_ptr<const Tarka::Setting::Datatable<T>>;

    Table<BannerMaster> Banner;
    Table<ChallengeMaster> Challenge;
    Table<CharacterLevelMaster> CharacterLevel;
    Table<CharacterMaster> Character;
    Table<CharacterRewardMaster> CharacterReward;
    Table<CurrencyMaster> Currency;
    Table<DecoEffectMaster> DecoEffect;
    Table<DecoMaster> Deco;
    Table<DecoProductionEffectMaster> DecoProductionEffect;
    Table<DecoProductionMaster> DecoProduction;
    Table<GachaItemMaster> GachaItem;
    Table<IconMaster> Icon;
    Table<ItemMaster> Item;
    Table<LocationEffectMaster> LocationEffect;
    Table<LocationMaster> Location;
    Table<LocationSkinMaster> LocationSkin;
    Table<PlayerLevelMaster> PlayerLevel;
    Table<PuzzleItemMaster> PuzzleItem;
    Table<PuzzleModeMaster> PuzzleMode;
    Table<QuestMaster> Quest;
    Table<SettingMaster> Setting;
    Table<ShopConditionsMaster> ShopConditions;
    Table<ShopGroupMaster> ShopGroup;
    Table<ShopMaster> Shop;
    Table<ShopSaleMaster> ShopSale;
    Table<SpotDropGroupMaster> SpotDropGroup;
    Table<SpotMaster> Spot;
    Table<SpotStageMaster> SpotStage;
    Table<SpotTreasureGroupMaster> SpotTreasureGroup;
    Table<TrunkItemMaster> TrunkItem;
    Table<TutorialMaster> Tutorial;

    // Every table from its cache file: absent without a file, empty when the file is unreadable.
    void LoadFromLocal();
    // Every table that the payload carries, decoded; the others stay absent. Nothing is held or written,
    // so a download with one table that does not decode (DecodeError) changes nothing.
    static DataTableProperty Decode(const RemoteMasterData& remoteMaster);
    // Every table of `decoded` replaces the held one and is cached; a table absent there keeps the held
    // one, or becomes empty (uncached) when none is held. The first table whose cache cannot be written
    // ends it with DatatableSaveError: the tables before it are already replaced. The result names the
    // tables that were replaced while their cache files still hold the old rows (only the final rename
    // failed); empty when every cache is current.
    [[nodiscard]] std::vector<std::string> Install(const DataTableProperty& decoded);
    // Decode, then Install: a table that fails to decode ends it before any table is replaced.
    [[nodiscard]] std::vector<std::string> Update(const RemoteMasterData& remoteMaster);
    // Every table from the built-in resource "Master/" + its name; nothing is cached.
    void LoadFromResources();
    // True when any of the 31 tables is absent.
    bool HasEmpty() const;

    // Calls visit(property, payload member) for each table in registry order.
    template <class Self, class Visit>
    static void ForEachTable(Self&& self, Visit&& visit) {
        visit(self.Banner, &RemoteMasterData::banner);
        visit(self.Challenge, &RemoteMasterData::challenge);
        visit(self.CharacterLevel, &RemoteMasterData::character_level);
        visit(self.Character, &RemoteMasterData::character);
        visit(self.CharacterReward, &RemoteMasterData::character_reward);
        visit(self.Currency, &RemoteMasterData::currency);
        visit(self.DecoEffect, &RemoteMasterData::deco_effect);
        visit(self.Deco, &RemoteMasterData::deco);
        visit(self.DecoProductionEffect, &RemoteMasterData::deco_production_effect);
        visit(self.DecoProduction, &RemoteMasterData::deco_production);
        visit(self.GachaItem, &RemoteMasterData::gacha_item);
        visit(self.Icon, &RemoteMasterData::icon);
        visit(self.Item, &RemoteMasterData::item);
        visit(self.LocationEffect, &RemoteMasterData::location_effect);
        visit(self.Location, &RemoteMasterData::location);
        visit(self.LocationSkin, &RemoteMasterData::location_skin);
        visit(self.PlayerLevel, &RemoteMasterData::player_level);
        visit(self.PuzzleItem, &RemoteMasterData::puzzle_item);
        visit(self.PuzzleMode, &RemoteMasterData::puzzle_mode);
        visit(self.Quest, &RemoteMasterData::quest);
        visit(self.Setting, &RemoteMasterData::setting);
        visit(self.ShopConditions, &RemoteMasterData::shop_conditions);
        visit(self.ShopGroup, &RemoteMasterData::shop_group);
        visit(self.Shop, &RemoteMasterData::shop);
        visit(self.ShopSale, &RemoteMasterData::shop_sale);
        visit(self.SpotDropGroup, &RemoteMasterData::spot_drop_group);
        visit(self.Spot, &RemoteMasterData::spot);
        visit(self.SpotStage, &RemoteMasterData::spot_stage);
        visit(self.SpotTreasureGroup, &RemoteMasterData::spot_treasure_group);
        visit(self.TrunkItem, &RemoteMasterData::trunk_item);
        visit(self.Tutorial, &RemoteMasterData::tutorial);
    }
};
