#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "net/messages/ItemMessages.h"

namespace Tarka::Request {

// POST "/quest/complete".
struct QuestComplete {
    std::int32_t quest_id = 0;
};

}  // namespace Tarka::Request

namespace Tarka::Response {

// GET "/quest/status": replaces the cleared-quest list.
struct QuestGetStatus {
    std::optional<std::vector<std::int32_t>> completed_quest_ids;
};

struct QuestComplete {
    std::shared_ptr<Definition::Item> item;
};

}  // namespace Tarka::Response
