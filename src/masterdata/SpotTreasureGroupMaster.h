#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One possible treasure of a group, drawn by weight.
class SpotTreasureGroupMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "spot_treasure_group";

    int32_t id = 0;
    int32_t treasure_group_id = 0;
    int32_t item_id = 0;
    int32_t count = 0;
    int32_t weight = 0;

    SpotTreasureGroupMaster() = default;
    SpotTreasureGroupMaster(int32_t id, int32_t treasure_group_id, int32_t item_id, int32_t count,
                            int32_t weight);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The spot_treasure_group row as a map from column names to values, written in column order.
class SpotTreasureGroupMasterFormatter final
    : public engine::codec::MapRecordFormatter<SpotTreasureGroupMaster> {
public:
    SpotTreasureGroupMasterFormatter();
};
