#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One weighted choice of the mode a spot is played in next, from a lowest spot level on.
class PuzzleModeMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "puzzle_mode";

    int32_t id = 0;
    int32_t stage_type = 0;
    int32_t lower_spot_level = 0;
    int32_t mode_weight = 0;
    int32_t drop_rate = 0;

    PuzzleModeMaster() = default;
    PuzzleModeMaster(int32_t id, int32_t stage_type, int32_t lower_spot_level, int32_t mode_weight,
                     int32_t drop_rate);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The puzzle_mode row as a map from column names to values, written in column order.
class PuzzleModeMasterFormatter final : public engine::codec::MapRecordFormatter<PuzzleModeMaster> {
public:
    PuzzleModeMasterFormatter();
};
