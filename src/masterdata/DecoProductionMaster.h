#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One producing decoration: its output group and its place on the town map in hundredths of a unit.
class DecoProductionMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "deco_production";

    int32_t id = 0;
    int32_t production_effect_group = 0;
    int32_t x = 0;
    int32_t y = 0;

    DecoProductionMaster() = default;
    DecoProductionMaster(int32_t id, int32_t production_effect_group, int32_t x, int32_t y);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The deco_production row as a map from column names to values, written in column order.
class DecoProductionMasterFormatter final : public engine::codec::MapRecordFormatter<DecoProductionMaster> {
public:
    DecoProductionMasterFormatter();
};
