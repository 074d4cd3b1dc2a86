/*
 * Implements the queue of won items and its set-aside list; new and restored entries both pass
 * through AddItem, so the heart rule holds for both.
 */
#include "playerdata/DroppedItemSave.h"

#include <algorithm>

#include "store/SaturatingCount.h"

void DroppedItemSave::AddItem(const ItemData& item) {
    if (item.Type == ItemType::Heart) {
        auto heart = std::find_if(ItemList.begin(), ItemList.end(), [](const DroppedItem& queued) {
            return queued.ItemType == static_cast<std::int32_t>(ItemType::Heart);
        });
        if (heart != ItemList.end()) {
            // The sum stops at the 32-bit limits instead of wrapping.
            heart->ItemCount = store::SaturatingAdd(heart->ItemCount, item.Count);
            return;
        }
    }
    ItemList.emplace_back(item.TypeInt(), item.Id, item.Count);
}

void DroppedItemSave::RemoveGem() {
    std::erase_if(ItemList, [](const DroppedItem& queued) {
        return queued.ItemType == static_cast<std::int32_t>(ItemType::Ruby);
    });
}

void DroppedItemSave::MoveItemToTemporal() {
    // Appends, so a second call before a restore keeps the earlier batch in front.
    TemporalItemList.insert(TemporalItemList.end(), ItemList.begin(), ItemList.end());
    ItemList.clear();
}

void DroppedItemSave::RestoreTemporalItem() {
    if (TemporalItemList.empty()) return;
    // Taking the list out first leaves TemporalItemList empty while AddItem refills the live
    // queue.
    const std::vector<DroppedItem> restored = std::move(TemporalItemList);
    TemporalItemList.clear();
    for (const DroppedItem& entry : restored)
        AddItem(ItemData(static_cast<ItemType>(entry.ItemType), entry.ItemId, entry.ItemCount));
}
