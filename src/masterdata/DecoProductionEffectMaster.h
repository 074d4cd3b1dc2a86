#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// The output of one production group at one grade: the item, its count and the interval.
class DecoProductionEffectMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "deco_production_effect";

    int32_t id = 0;
    int32_t group = 0;
    int32_t grade = 0;
    int32_t interval_sec = 0;
    int32_t item_id = 0;
    int32_t item_count = 0;

    DecoProductionEffectMaster() = default;
    DecoProductionEffectMaster(int32_t id, int32_t group, int32_t grade, int32_t interval_sec,
                               int32_t item_id, int32_t item_count);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The deco_production_effect row as a map from column names to values, written in column order.
class DecoProductionEffectMasterFormatter final
    : public engine::codec::MapRecordFormatter<DecoProductionEffectMaster> {
public:
    DecoProductionEffectMasterFormatter();
};
