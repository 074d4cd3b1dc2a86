#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// The ground a decoration stands on.
enum class DecoType : int32_t {
    Field = 1,
    Water = 2,
};

// One kind of decoration for the town grid, with its ground and footprint in cells.
class DecoMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "deco";

    int32_t id = 0;
    int32_t deco_type = 0;
    int32_t size_x = 0;
    int32_t size_y = 0;
    int32_t effect_id = 0;

    DecoMaster() = default;
    DecoMaster(int32_t id, int32_t deco_type, int32_t size_x, int32_t size_y, int32_t effect_id);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The deco row as a map from column names to values, written in column order.
class DecoMasterFormatter final : public engine::codec::MapRecordFormatter<DecoMaster> {
public:
    DecoMasterFormatter();
};
