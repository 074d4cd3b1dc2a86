#pragma once

#include <cstdint>
#include <memory>

#include "net/messages/ItemMessages.h"

namespace Tarka::Request {

// POST "/spot/complete": one record of the dropped-ruby queue.
struct SpotComplete {
    // The play's clear time in Unix seconds, narrowed to 32 bits for the wire.
    std::int32_t timestamp = 0;
    std::int32_t treasure_group_id = 0;
    std::int32_t drop_group_id = 0;
    // Rubies of the play: dropped during play plus those of the treasure box.
    std::int32_t vc = 0;
};

}  // namespace Tarka::Request

namespace Tarka::Response {

struct SpotComplete {
    std::shared_ptr<Definition::Item> item;
};

}  // namespace Tarka::Response
