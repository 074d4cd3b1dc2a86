#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/ArrayRecordFormatter.h"
#include "engine/codec/OrderedMap.h"
#include "masterdata/BannerMaster.h"
#include "masterdata/ChallengeMaster.h"
#include "masterdata/CharacterLevelMaster.h"
#include "masterdata/CharacterMaster.h"
#include "masterdata/CharacterRewardMaster.h"
#include "masterdata/CurrencyMaster.h"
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

// The decoded forms that the payload's members take: a language's text map and the row list of each
// table. Nothing builds one; it is served by the master resolver with the types it lists.
struct SerializerGenerator {
    std::optional<engine::OrderedMap<std::string, std::string>> text;
    std::optional<std::vector<std::shared_ptr<const BannerMaster>>> banner;
    std::optional<std::vector<std::shared_ptr<const ChallengeMaster>>> challenge;
    std::optional<std::vector<std::shared_ptr<const CharacterLevelMaster>>> character_level;
    std::optional<std::vector<std::shared_ptr<const CharacterMaster>>> character;
    std::optional<std::vector<std::shared_ptr<const CharacterRewardMaster>>> character_reward;
    std::optional<std::vector<std::shared_ptr<const CurrencyMaster>>> currency;
    std::optional<std::vector<std::shared_ptr<const DecoEffectMaster>>> deco_effect;
    std::optional<std::vector<std::shared_ptr<const DecoMaster>>> deco;
    std::optional<std::vector<std::shared_ptr<const DecoProductionEffectMaster>>> deco_production_effect;
    std::optional<std::vector<std::shared_ptr<const DecoProductionMaster>>> deco_production;
    std::optional<std::vector<std::shared_ptr<const GachaItemMaster>>> gacha_item;
    std::optional<std::vector<std::shared_ptr<const IconMaster>>> icon;
    std::optional<std::vector<std::shared_ptr<const ItemMaster>>> item;
    std::optional<std::vector<std::shared_ptr<const LocationEffectMaster>>> location_effect;
    std::optional<std::vector<std::shared_ptr<const LocationMaster>>> location;
    std::optional<std::vector<std::shared_ptr<const LocationSkinMaster>>> location_skin;
    std::optional<std::vector<std::shared_ptr<const PlayerLevelMaster>>> player_level;
    std::optional<std::vector<std::shared_ptr<const PuzzleItemMaster>>> puzzle_item;
    std::optional<std::vector<std::shared_ptr<const PuzzleModeMaster>>> puzzle_mode;
    std::optional<std::vector<std::shared_ptr<const QuestMaster>>> quest;
    std::optional<std::vector<std::shared_ptr<const SettingMaster>>> setting;
    std::optional<std::vector<std::shared_ptr<const ShopConditionsMaster>>> shop_conditions;
    std::optional<std::vector<std::shared_ptr<const ShopGroupMaster>>> shop_group;
    std::optional<std::vector<std::shared_ptr<const ShopMaster>>> shop;
    std::optional<std::vector<std::shared_ptr<const ShopSaleMaster>>> shop_sale;
    std::optional<std::vector<std::shared_ptr<const SpotDropGroupMaster>>> spot_drop_group;
    std::optional<std::vector<std::shared_ptr<const SpotMaster>>> spot;
    std::optional<std::vector<std::shared_ptr<const SpotStageMaster>>> spot_stage;
    std::optional<std::vector<std::shared_ptr<const SpotTreasureGroupMaster>>> spot_treasure_group;
    std::optional<std::vector<std::shared_ptr<const TrunkItemMaster>>> trunk_item;
    std::optional<std::vector<std::shared_ptr<const TutorialMaster>>> tutorial;
};

// An array of 32 elements: the text map, then the row lists in payload order (nil for none).
class SerializerGeneratorFormatter final : public engine::codec::ArrayRecordFormatter<SerializerGenerator> {
public:
    SerializerGeneratorFormatter();
};
