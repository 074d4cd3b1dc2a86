#pragma once

#include <cstdint>
#include <vector>

#include "store/ItemData.h"

// One find: the item found, what took its slot, and what the find dropped.
class PuzzleFoundEvent {
public:
    std::int32_t FoundItemId = 0;
    // 0: the slot stays empty.
    std::int32_t NewItemId = 0;
    std::int32_t SubjectIndex = 0;
    // Targets found, this one included.
    std::int32_t Progress = 0;
    // A suggestion is available for NewItemId.
    bool Suggestion = false;
    bool isTreasureDropped = false;
    // In draw order.
    std::vector<ItemData> DroppedItems;
};
