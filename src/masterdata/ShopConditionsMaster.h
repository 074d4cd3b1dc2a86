#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One shop condition row; kept with the tables, read by nothing in the client.
class ShopConditionsMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "shop_conditions";

    int32_t id = 0;
    int32_t conditions_type = 0;
    int32_t min_lv = 0;
    int32_t max_lv = 0;
    int32_t open_date = 0;
    int32_t close_date = 0;

    ShopConditionsMaster() = default;
    ShopConditionsMaster(int32_t id, int32_t conditions_type, int32_t min_lv, int32_t max_lv,
                         int32_t open_date, int32_t close_date);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return open_date; }
    int32_t CloseDate() const override { return close_date; }
    int32_t Priority() const override { return id; }
};

// The shop_conditions row as a map from column names to values, written in column order.
class ShopConditionsMasterFormatter final : public engine::codec::MapRecordFormatter<ShopConditionsMaster> {
public:
    ShopConditionsMasterFormatter();
};
