#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One timed sale of one ruby pack, both bounds inclusive.
class ShopSaleMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "shop_sale";

    int32_t id = 0;
    int32_t shop_id = 0;
    int32_t percentage = 0;
    int32_t open_date = 0;
    int32_t close_date = 0;

    ShopSaleMaster() = default;
    ShopSaleMaster(int32_t id, int32_t shop_id, int32_t percentage, int32_t open_date, int32_t close_date);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return open_date; }
    int32_t CloseDate() const override { return close_date; }
    int32_t Priority() const override { return id; }
};

// The shop_sale row as a map from column names to values, written in column order.
class ShopSaleMasterFormatter final : public engine::codec::MapRecordFormatter<ShopSaleMaster> {
public:
    ShopSaleMasterFormatter();
};
