/*
 * Builds shop-related master rows from aggregates with defaulted fields, each converting
 * implicitly to its master class by a positional constructor call. Some constructors take more
 * columns than the struct offers; the conversion fills those with a literal 0, so a test cannot
 * set them.
 */
#pragma once

// The shop's master rows for tests, built by naming their columns as MasterRows.h does:
// `ShopRow{.id = 2, .setting_price = 30, .shop_type = 3}` stands for the row whose other columns are zero
// or empty.

#include <cstdint>
#include <optional>
#include <string>

#include "masterdata/CurrencyMaster.h"
#include "masterdata/ShopGroupMaster.h"
#include "masterdata/ShopMaster.h"
#include "masterdata/ShopSaleMaster.h"

namespace masterdata::testing {

struct ShopRow {
    int32_t id = 0;
    int32_t currency_id = 0;
    int32_t setting_price = 0;
    int32_t shop_type = 0;
    int32_t shop_group_id = 0;
    int32_t priority = 0;
    int32_t purchase_limit = 0;
    std::optional<std::string> resource_id;
    int32_t close_date = 0;

    operator ShopMaster() const {
        // setting_price is passed twice, so both price columns always hold the same amount.
        // ShopRow{.id = 2, .setting_price = 30, .shop_type = 3} becomes (2, 0, 0, 30, 30, 3),
        // followed by zeros and an unset resource_id.
        return ShopMaster(id, currency_id, 0, setting_price, setting_price, shop_type, shop_group_id, priority, 0,
                          purchase_limit, 0, resource_id, 0, 0, close_date);
    }
};

struct ShopGroupRow {
    int32_t id = 0;
    int32_t shop_group_id = 0;
    int32_t reward_item_id = 0;
    int32_t reward_count = 0;

    // The third constructor argument has no field here and is fixed at 0.
    operator ShopGroupMaster() const { return ShopGroupMaster(id, shop_group_id, 0, reward_item_id, reward_count); }
};

struct ShopSaleRow {
    int32_t id = 0;
    int32_t shop_id = 0;
    int32_t percentage = 0;
    int32_t open_date = 0;
    int32_t close_date = 0;

    operator ShopSaleMaster() const { return ShopSaleMaster(id, shop_id, percentage, open_date, close_date); }
};

struct CurrencyRow {
    int32_t id = 0;
    std::optional<std::string> product_id;
    int32_t paid = 0;
    int32_t free = 0;
    int32_t total = 0;

    operator CurrencyMaster() const { return CurrencyMaster(id, product_id, paid, free, total); }
};

}  // namespace masterdata::testing
