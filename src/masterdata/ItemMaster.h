#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One item of the catalogue: every other table names what it gives or takes by this id, which turns
// into an item kind (an ItemType) and a number within that kind.
class ItemMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "item";

    int32_t id = 0;
    int32_t item_type = 0;
    int32_t item_number = 0;

    ItemMaster() = default;
    ItemMaster(int32_t id, int32_t item_type, int32_t item_number);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The item row as a map from column names to values, written in column order.
class ItemMasterFormatter final : public engine::codec::MapRecordFormatter<ItemMaster> {
public:
    ItemMasterFormatter();
};
