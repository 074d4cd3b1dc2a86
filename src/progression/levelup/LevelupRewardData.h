#pragma once

#include <cstdint>

#include "store/ItemData.h"

// One row of a level-up popup: what the new level brings, with the item its icon shows (the empty item
// for a resident's rewards that are no item).
class LevelupRewardData {
public:
    enum class RewardType : int32_t {
        GetItem = 0,
        UnlockItem = 1,
        RecoverHeart = 2,
        HeartMax = 3,
        CharacterEmote = 4,
        CharacterProfile = 5,
        CharacterMap = 6
    };

    LevelupRewardData() = default;
    LevelupRewardData(RewardType type, ItemData item) : Type(type), Item(item) {}

    RewardType Type = RewardType::GetItem;
    ItemData Item;

    bool operator==(const LevelupRewardData&) const = default;
};
