#pragma once

#include <cstdint>
#include <vector>

#include "store/ItemData.h"

// One requested item of a quest row: what the quest asks for and what the player holds of it.
struct QuestItemData {
    std::int32_t ItemId = 0;
    ItemData RequiredItemData;
    std::int32_t CurrentCount = 0;

    bool HasEnoughItem() const { return CurrentCount >= RequiredItemData.Count; }
};

// One row of the quest list. RewardItem is the empty item when the quest pays a spot instead;
// SpotResourceId names the released spot's picture (0 for none).
struct QuestCellData {
    std::int32_t QuestId = 0;
    std::int32_t IconId = 0;
    std::vector<QuestItemData> RequiredItemList;
    ItemData RewardItem;
    std::int32_t SpotResourceId = 0;
};
