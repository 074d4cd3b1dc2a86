/*
 * Pairs each key of the master data payload with a pointer to the RemoteMasterData member of that
 * name, so that a target can fill one member chosen by number.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "masterdata/RemoteMasterData.h"

namespace fuzz {

// The members of the master data payload by their keys, in payload order: the 31 tables, then the
// English and Japanese texts. The master payload target numbers its choices by this list.
struct MasterMember {
    std::string_view key;
    // Applied to an object as values.*member; assigning through it fills that one optional and
    // leaves the others empty.
    std::optional<std::string> RemoteMasterData::*member;
};

// The order is part of the input format: the payload target takes choice 0 as the whole reply and
// choice n as entry n - 1, so 1 is "banner" and 33 is "text_ja". Moving or inserting a row makes
// existing inputs select other members. The size must match the rows: with too few, the array
// still compiles, but its last elements have an empty key and a null member pointer.
inline constexpr std::array<MasterMember, 33> MasterMembers = {{
    {"banner", &RemoteMasterData::banner},
    {"challenge", &RemoteMasterData::challenge},
    {"character_level", &RemoteMasterData::character_level},
    {"character", &RemoteMasterData::character},
    {"character_reward", &RemoteMasterData::character_reward},
    {"currency", &RemoteMasterData::currency},
    {"deco_effect", &RemoteMasterData::deco_effect},
    {"deco", &RemoteMasterData::deco},
    {"deco_production_effect", &RemoteMasterData::deco_production_effect},
    {"deco_production", &RemoteMasterData::deco_production},
    {"gacha_item", &RemoteMasterData::gacha_item},
    {"icon", &RemoteMasterData::icon},
    {"item", &RemoteMasterData::item},
    {"location_effect", &RemoteMasterData::location_effect},
    {"location", &RemoteMasterData::location},
    {"location_skin", &RemoteMasterData::location_skin},
    {"player_level", &RemoteMasterData::player_level},
    {"puzzle_item", &RemoteMasterData::puzzle_item},
    {"puzzle_mode", &RemoteMasterData::puzzle_mode},
    {"quest", &RemoteMasterData::quest},
    {"setting", &RemoteMasterData::setting},
    {"shop_conditions", &RemoteMasterData::shop_conditions},
    {"shop_group", &RemoteMasterData::shop_group},
    {"shop", &RemoteMasterData::shop},
    {"shop_sale", &RemoteMasterData::shop_sale},
    {"spot_drop_group", &RemoteMasterData::spot_drop_group},
    {"spot", &RemoteMasterData::spot},
    {"spot_stage", &RemoteMasterData::spot_stage},
    {"spot_treasure_group", &RemoteMasterData::spot_treasure_group},
    {"trunk_item", &RemoteMasterData::trunk_item},
    {"tutorial", &RemoteMasterData::tutorial},
    {"text_en", &RemoteMasterData::text_en},
    {"text_ja", &RemoteMasterData::text_ja},
}};

}  // namespace fuzz
