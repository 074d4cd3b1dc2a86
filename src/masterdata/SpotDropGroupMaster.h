#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One item that the stages of a drop group can drop, with its chance in per cent.
class SpotDropGroupMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "spot_drop_group";

    int32_t id = 0;
    int32_t drop_group_id = 0;
    int32_t drop_item_id = 0;
    int32_t drop_count = 0;
    int32_t drop_percent = 0;

    SpotDropGroupMaster() = default;
    SpotDropGroupMaster(int32_t id, int32_t drop_group_id, int32_t drop_item_id, int32_t drop_count,
                        int32_t drop_percent);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The spot_drop_group row as a map from column names to values, written in column order.
class SpotDropGroupMasterFormatter final : public engine::codec::MapRecordFormatter<SpotDropGroupMaster> {
public:
    SpotDropGroupMasterFormatter();
};
