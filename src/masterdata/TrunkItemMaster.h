#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One trunk content row; kept with the tables, read by nothing in the client.
class TrunkItemMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "trunk_item";

    int32_t id = 0;
    int32_t type = 0;
    int32_t item_id = 0;
    int32_t count = 0;
    int32_t weight = 0;

    TrunkItemMaster() = default;
    TrunkItemMaster(int32_t id, int32_t type, int32_t item_id, int32_t count, int32_t weight);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The trunk_item row as a map from column names to values, written in column order.
class TrunkItemMasterFormatter final : public engine::codec::MapRecordFormatter<TrunkItemMaster> {
public:
    TrunkItemMasterFormatter();
};
