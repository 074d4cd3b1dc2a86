#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One puzzle spot of a location. tutorial 0 is an ordinary spot and 1 a tutorial spot; open_day is
// an open-day type (1 every day, 2 Monday to 8 Sunday for the daily event spots).
class SpotMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "spot";

    int32_t id = 0;
    int32_t location_id = 0;
    int32_t tutorial = 0;
    int32_t priority = 0;
    int32_t open_day = 0;
    int32_t background = 0;
    int32_t resource_id = 0;
    int32_t bgm_id = 0;
    int32_t character = 0;

    SpotMaster() = default;
    SpotMaster(int32_t id, int32_t location_id, int32_t tutorial, int32_t priority, int32_t open_day,
               int32_t background, int32_t resource_id, int32_t bgm_id, int32_t character);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return priority; }
};

// The spot row as a map from column names to values, written in column order.
class SpotMasterFormatter final : public engine::codec::MapRecordFormatter<SpotMaster> {
public:
    SpotMasterFormatter();
};
