#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "net/messages/ItemMessages.h"

namespace Tarka::Request {

// POST "/shop/buy": the id of a "shop" master row.
struct ShopBuy {
    std::int32_t shop_id = 0;
};

}  // namespace Tarka::Request

namespace Tarka::Response {

struct ShopBuyBoughtItem {
    std::int32_t type_id = 0;
    std::int32_t extra_type_id = 0;
    std::int32_t amount = 0;
};

// The item set includes the ruby balance after the purchase; the client deducts nothing itself.
struct ShopBuy {
    std::optional<std::vector<std::shared_ptr<ShopBuyBoughtItem>>> bought;
    std::shared_ptr<Definition::Item> item;
};

}  // namespace Tarka::Response
