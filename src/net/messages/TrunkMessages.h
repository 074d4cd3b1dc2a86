#pragma once

#include <cstdint>
#include <memory>

#include "net/messages/ItemMessages.h"

namespace Tarka::Response {

// The one item that came out of the trunk. The item set of the same reply already counts it.
struct TrunkGetMyTrunkResult {
    std::int32_t type_id = 0;
    std::int32_t extra_type_id = 0;
    std::int32_t amount = 0;
};

// POST "/trunk/my/get".
struct TrunkGetMyTrunk {
    std::shared_ptr<Definition::Item> item;
    std::shared_ptr<TrunkGetMyTrunkResult> result;
};

struct TrunkGetOtherTrunkResult {
    std::int32_t type_id = 0;
    std::int32_t extra_type_id = 0;
    std::int32_t amount = 0;
};

// POST "/trunk/others/get": a free opening in a friend's town.
struct TrunkGetOtherTrunk {
    std::shared_ptr<Definition::Item> item;
    std::shared_ptr<TrunkGetOtherTrunkResult> result;
};

struct TrunkBuyOtherTrunkResult {
    std::int32_t type_id = 0;
    std::int32_t extra_type_id = 0;
    std::int32_t amount = 0;
};

// POST "/trunk/others/buy": a paid opening; the item set brings the ruby total after the payment.
struct TrunkBuyOtherTrunk {
    std::shared_ptr<Definition::Item> item;
    std::shared_ptr<TrunkBuyOtherTrunkResult> result;
};

}  // namespace Tarka::Response
