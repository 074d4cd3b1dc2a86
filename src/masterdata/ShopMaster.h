#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// The kind of a shop product.
enum class ShopType : int32_t {
    Limited = 1,
    Ruby = 2,
    Booster = 3,
    Heart = 4,
    Recycle = 5,
};

// When a product's purchase count resets.
enum class ShopResetType : int32_t {
    Life = 1,
    Day = 2,
    Week = 3,
    Month = 4,
};

// One product of the shop: a limited package, a ruby pack or a booster.
class ShopMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "shop";

    int32_t id = 0;
    int32_t currency_id = 0;
    int32_t display_count = 0;
    int32_t display_price = 0;
    int32_t setting_price = 0;
    int32_t shop_type = 0;
    int32_t shop_group_id = 0;
    int32_t priority = 0;
    int32_t reset_type = 0;
    int32_t purchase_limit = 0;
    int32_t conditions_id = 0;
    std::optional<std::string> resource_id;
    int32_t duration_time = 0;
    int32_t open_date = 0;
    int32_t close_date = 0;

    ShopMaster() = default;
    ShopMaster(int32_t id, int32_t currency_id, int32_t display_count, int32_t display_price,
               int32_t setting_price, int32_t shop_type, int32_t shop_group_id, int32_t priority,
               int32_t reset_type, int32_t purchase_limit, int32_t conditions_id,
               std::optional<std::string> resource_id, int32_t duration_time, int32_t open_date,
               int32_t close_date);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return open_date; }
    int32_t CloseDate() const override { return close_date; }
    int32_t Priority() const override { return priority; }
};

// The shop row as a map from column names to values, written in column order.
class ShopMasterFormatter final : public engine::codec::MapRecordFormatter<ShopMaster> {
public:
    ShopMasterFormatter();
};
