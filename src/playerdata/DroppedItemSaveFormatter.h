#pragma once

#include "playerdata/DroppedItemSave.h"
#include "playerdata/ItemSave.h"
#include "playerdata/SaveRecordFormatter.h"

// Saved form: [ItemType, ItemId, ItemCount].
class DroppedItemFormatter final : public SaveRecordFormatter<DroppedItem> {
public:
    DroppedItemFormatter()
        : SaveRecordFormatter({engine::codec::Field(&DroppedItem::ItemType),
                               engine::codec::Field(&DroppedItem::ItemId),
                               engine::codec::Field(&DroppedItem::ItemCount)}) {}
};

// Saved form: [ItemList, TemporalItemList], each an array of entries in order; a missing or nil list
// reads as empty.
class DroppedItemSaveFormatter final : public SaveRecordFormatter<DroppedItemSave> {
public:
    DroppedItemSaveFormatter()
        : SaveRecordFormatter({engine::codec::Field(&DroppedItemSave::ItemList),
                               engine::codec::Field(&DroppedItemSave::TemporalItemList)}) {}
};

// Saved form: [Booster, Material, Ticket].
class ItemSaveFormatter final : public SaveRecordFormatter<ItemSave> {
public:
    ItemSaveFormatter()
        : SaveRecordFormatter({NilAsNewField(&ItemSave::Booster), NilAsNewField(&ItemSave::Material),
                               NilAsNewField(&ItemSave::Ticket)}) {}
};
