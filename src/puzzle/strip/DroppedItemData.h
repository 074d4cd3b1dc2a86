#pragma once

#include "store/ItemData.h"

// One dropped item, or the treasure of a find, on its way from the stage to the dropped-item strip.
class DroppedItemData {
public:
    // The item as the game's drop record holds it; ItemData::Empty for a treasure.
    ItemData Data;
    bool IsTreasure = false;

    DroppedItemData() = default;
    DroppedItemData(ItemData data, bool isTreasure) : Data(data), IsTreasure(isTreasure) {}

    // The treasure of a find: the empty item.
    static DroppedItemData Treasure() { return DroppedItemData(ItemData::Empty, true); }
};
