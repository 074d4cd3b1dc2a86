#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// The stage of one spot at one spot level: its cost, its set-up, its clear reward and its drops.
class SpotStageMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "spot_stage";

    int32_t id = 0;
    int32_t spot_id = 0;
    int32_t level = 0;
    std::vector<int32_t> file_ids;
    int32_t clear_exp = 0;
    int32_t limit_time = 0;
    int32_t target_count = 0;
    int32_t required_play_count = 0;
    int32_t required_item_id = 0;
    int32_t required_count = 0;
    int32_t drop_group_id = 0;
    int32_t treasure_drop_rate = 0;
    int32_t treasure_group_id = 0;

    SpotStageMaster() = default;
    SpotStageMaster(int32_t id, int32_t spot_id, int32_t level, std::vector<int32_t> file_ids,
                    int32_t clear_exp, int32_t limit_time, int32_t target_count, int32_t required_play_count,
                    int32_t required_item_id, int32_t required_count, int32_t drop_group_id,
                    int32_t treasure_drop_rate, int32_t treasure_group_id);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The spot_stage row as a map from column names to values, written in column order.
class SpotStageMasterFormatter final : public engine::codec::MapRecordFormatter<SpotStageMaster> {
public:
    SpotStageMasterFormatter();
};
