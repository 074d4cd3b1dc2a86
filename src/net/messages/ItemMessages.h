#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/codec/OrderedMap.h"

namespace Tarka::Definition {

// The player's whole item set as the server counts it: item kind -> item id -> count, both keys as
// decimal text, in insertion order (an upload lists the kinds in a fixed order). Rubies and hearts use
// the single id "0".
struct Item {
    std::optional<engine::OrderedMap<std::string, engine::OrderedMap<std::string, std::int32_t>>> contents;
    // Upload: the device's Unix seconds when the set was built. Reply: the stamp of the latest upload the
    // server has taken over.
    std::int32_t client_updated_at = 0;
    std::int32_t server_updated_at = 0;
};

}  // namespace Tarka::Definition

namespace Tarka::Request {

// POST "/item/update".
struct ItemUpdate {
    std::shared_ptr<Definition::Item> item;
};

// POST "/deco/produce": collects a production decoration that pays out rubies.
struct ItemDecoProduce {
    std::int32_t deco_production_id = 0;
};

}  // namespace Tarka::Request

namespace Tarka::Response {

// The reply of POST "/item/update", and what GET "/item" is read as.
struct ItemUpdate {
    std::shared_ptr<Definition::Item> item;
};

struct ItemGet {
    std::shared_ptr<Definition::Item> item;
};

struct ItemDecoProduce {
    std::shared_ptr<Definition::Item> item;
};

}  // namespace Tarka::Response
