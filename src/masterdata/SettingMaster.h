/*
 * Holds one row of tuning numbers and declares the formatter that converts it to and from a record
 * keyed by column name. The fields are public and carry no checks, so range or consistency rules
 * between them are left to the code that reads them. A default row has 0 in each number and an
 * empty spot list.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// The row of global tuning values; readers take the table's first row.
class SettingMaster final : public IDatatableRecord {
public:
    // Being inline, the string is defined here for the whole program and needs no definition in a
    // .cpp file.
    static inline const std::string Name = "setting";

    // The initialisers give a default-constructed row defined values; without them its integers
    // would be indeterminate.
    int32_t id = 0;
    int32_t heart_recover_sec = 0;
    int32_t heart_recover_gem = 0;
    int32_t booster_extend_sec = 0;
    int32_t booster_hint_ms = 0;
    int32_t booster_lantern_sec = 0;
    int32_t penalty_default_ms = 0;
    int32_t penalty_rate = 0;
    int32_t penalty_max = 0;
    int32_t continuous_mistake_interval = 0;
    int32_t continuous_mistake_count = 0;
    int32_t continuous_penalty_interval = 0;
    int32_t player_level_reward_gem = 0;
    int32_t spot_level_reward_gem = 0;
    int32_t ticket_drop_count_min = 0;
    int32_t ticket_drop_count_max = 0;
    int32_t ticket_drop_rate = 0;
    int32_t trunk_others_rate = 0;
    int32_t trunk_follow_rate = 0;
    int32_t trunk_follower_rate = 0;
    int32_t daily_event_retry_jem = 0;
    int32_t lv1_time_bonus_15 = 0;
    int32_t lv1_time_bonus_30 = 0;
    int32_t lv2_time_bonus_15 = 0;
    int32_t lv2_time_bonus_30 = 0;
    int32_t lv3_time_bonus_15 = 0;
    int32_t lv3_time_bonus_30 = 0;
    int32_t lv4_time_bonus_15 = 0;
    int32_t lv4_time_bonus_30 = 0;
    int32_t lv5_time_bonus_15 = 0;
    int32_t lv5_time_bonus_30 = 0;
    int32_t lv6_time_bonus_15 = 0;
    int32_t lv6_time_bonus_30 = 0;
    // The one column here that holds a list and not a number.
    std::vector<int32_t> default_spots;
    int32_t review_condition = 0;

    SettingMaster() = default;
    // Takes 34 integers and one vector in field order. Two swapped integers still compile, so a
    // new column has to go in at the same place in the fields and in this list.
    SettingMaster(int32_t id, int32_t heart_recover_sec, int32_t heart_recover_gem,
                  int32_t booster_extend_sec, int32_t booster_hint_ms, int32_t booster_lantern_sec,
                  int32_t penalty_default_ms, int32_t penalty_rate, int32_t penalty_max,
                  int32_t continuous_mistake_interval, int32_t continuous_mistake_count,
                  int32_t continuous_penalty_interval, int32_t player_level_reward_gem,
                  int32_t spot_level_reward_gem, int32_t ticket_drop_count_min, int32_t ticket_drop_count_max,
                  int32_t ticket_drop_rate, int32_t trunk_others_rate, int32_t trunk_follow_rate,
                  int32_t trunk_follower_rate, int32_t daily_event_retry_jem, int32_t lv1_time_bonus_15,
                  int32_t lv1_time_bonus_30, int32_t lv2_time_bonus_15, int32_t lv2_time_bonus_30,
                  int32_t lv3_time_bonus_15, int32_t lv3_time_bonus_30, int32_t lv4_time_bonus_15,
                  int32_t lv4_time_bonus_30, int32_t lv5_time_bonus_15, int32_t lv5_time_bonus_30,
                  int32_t lv6_time_bonus_15, int32_t lv6_time_bonus_30, std::vector<int32_t> default_spots,
                  int32_t review_condition);

    int32_t Key() const override { return id; }
    // The row has no date columns, so both bounds report a constant 0.
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    // With no priority column, id serves as both key and priority.
    int32_t Priority() const override { return id; }
};

// The setting row as a map from column names to values, written in column order.
class SettingMasterFormatter final : public engine::codec::MapRecordFormatter<SettingMaster> {
public:
    SettingMasterFormatter();
};
