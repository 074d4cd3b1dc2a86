#pragma once

#include <optional>
#include <string>

#include "engine/codec/MapRecordFormatter.h"

// The downloaded master data: each table as the JSON text of an array of row objects, and the texts of
// both languages as JSON objects. A member is none when the reply does not carry it.
struct RemoteMasterData {
    std::optional<std::string> banner;
    std::optional<std::string> challenge;
    std::optional<std::string> character_level;
    std::optional<std::string> character;
    std::optional<std::string> character_reward;
    std::optional<std::string> currency;
    std::optional<std::string> deco_effect;
    std::optional<std::string> deco;
    std::optional<std::string> deco_production_effect;
    std::optional<std::string> deco_production;
    std::optional<std::string> gacha_item;
    std::optional<std::string> icon;
    std::optional<std::string> item;
    std::optional<std::string> location_effect;
    std::optional<std::string> location;
    std::optional<std::string> location_skin;
    std::optional<std::string> player_level;
    std::optional<std::string> puzzle_item;
    std::optional<std::string> puzzle_mode;
    std::optional<std::string> quest;
    std::optional<std::string> setting;
    std::optional<std::string> shop_conditions;
    std::optional<std::string> shop_group;
    std::optional<std::string> shop;
    std::optional<std::string> shop_sale;
    std::optional<std::string> spot_drop_group;
    std::optional<std::string> spot;
    std::optional<std::string> spot_stage;
    std::optional<std::string> spot_treasure_group;
    std::optional<std::string> trunk_item;
    std::optional<std::string> tutorial;
    std::optional<std::string> text_en;
    std::optional<std::string> text_ja;
};

// The payload as a map of its 33 keys to strings (nil for none); other keys are skipped.
class RemoteMasterDataFormatter final : public engine::codec::MapRecordFormatter<RemoteMasterData> {
public:
    RemoteMasterDataFormatter();
};
