#pragma once

#include <cstdint>
#include <vector>

#include "store/ItemData.h"

// One queued item: kind (an ItemType value), id within the kind, and count.
class DroppedItem {
public:
    std::int32_t ItemType = 0;
    std::int32_t ItemId = 0;
    std::int32_t ItemCount = 0;

    DroppedItem() = default;
    DroppedItem(std::int32_t itemType, std::int32_t itemId, std::int32_t itemCount)
        : ItemType(itemType), ItemId(itemId), ItemCount(itemCount) {}

    bool operator==(const DroppedItem&) const = default;
};

// Items other than rubies won in puzzles, waiting until the next title or home load adds them to the
// player's items and the town plays their arrival. The queue never saves itself; its callers save the
// user save.
class DroppedItemSave {
public:
    // Oldest first.
    std::vector<DroppedItem> ItemList;
    // Entries set aside by MoveItemToTemporal until RestoreTemporalItem.
    std::vector<DroppedItem> TemporalItemList;

    // The live queue.
    const std::vector<DroppedItem>& Item() const { return ItemList; }
    bool Any() const { return !ItemList.empty(); }
    // Hearts join the first heart entry queued, whatever its id; every other item is a new entry, even
    // when one of the same kind and id is queued already.
    void AddItem(const ItemData& item);
    // Empties the queue; the set-aside entries stay.
    void Clear() { ItemList.clear(); }
    // Removes every ruby entry.
    void RemoveGem();
    void MoveItemToTemporal();
    // Queues the set-aside entries again in order through AddItem (so hearts merge), then forgets them.
    void RestoreTemporalItem();

    bool operator==(const DroppedItemSave&) const = default;
};
