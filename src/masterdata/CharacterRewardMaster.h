#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// What a friendship reward gives.
enum class CharacterRewardType : int32_t {
    Item = 1,
    Profile = 2,
    Map = 3,
    Emote = 4,
};

// What reaching a friendship level grants or unlocks; character_id 0 means every resident.
class CharacterRewardMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "character_reward";

    int32_t id = 0;
    int32_t character_id = 0;
    int32_t level = 0;
    int32_t reward_type = 0;
    int32_t reward_item_id = 0;
    int32_t reward_count = 0;

    CharacterRewardMaster() = default;
    CharacterRewardMaster(int32_t id, int32_t character_id, int32_t level, int32_t reward_type,
                          int32_t reward_item_id, int32_t reward_count);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The character_reward row as a map from column names to values, written in column order.
class CharacterRewardMasterFormatter final : public engine::codec::MapRecordFormatter<CharacterRewardMaster> {
public:
    CharacterRewardMasterFormatter();
};
