#pragma once

#include "engine/codec/ArrayRecordFormatter.h"
#include "playerdata/DroppedItemSave.h"
#include "playerdata/ItemSave.h"

// Saved form: [ItemType, ItemId, ItemCount].
class DroppedItemFormatter final : public engine::codec::ArrayRecordFormatter<DroppedItem> {
public:
    DroppedItemFormatter()
        : ArrayRecordFormatter({engine::codec::Field(&DroppedItem::ItemType),
                                engine::codec::Field(&DroppedItem::ItemId),
                                engine::codec::Field(&DroppedItem::ItemCount)}) {}
};

// Saved form: [ItemList, TemporalItemList], each an array of entries in order; a missing or nil list
// reads as empty.
class DroppedItemSaveFormatter final : public engine::codec::ArrayRecordFormatter<DroppedItemSave> {
public:
    DroppedItemSaveFormatter()
        : ArrayRecordFormatter({engine::codec::Field(&DroppedItemSave::ItemList),
                                engine::codec::Field(&DroppedItemSave::TemporalItemList)}) {}
};

// Saved form: [Booster, Material, Ticket].
class ItemSaveFormatter final : public engine::codec::ArrayRecordFormatter<ItemSave> {
public:
    ItemSaveFormatter()
        : ArrayRecordFormatter({engine::codec::Field(&ItemSave::Booster),
                                engine::codec::Field(&ItemSave::Material),
                                engine::codec::Field(&ItemSave::Ticket)}) {}
};
