#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "net/messages/ItemMessages.h"

namespace Tarka::Request {

// POST "/challenge/receive/total".
struct ChallengeReceiveTotal {
    std::int32_t challenge_id = 0;
};

// POST "/challenge/receive/daily": the id of the challenge in the claimed slot.
struct ChallengeReceiveDaily {
    std::int32_t challenge_id = 0;
};

// POST "/challenge/receive/weekly".
struct ChallengeReceiveWeekly {
    std::int32_t challenge_id = 0;
};

}  // namespace Tarka::Request

namespace Tarka::Response {

struct ChallengeReceiveTotal {
    std::shared_ptr<Definition::Item> item;
};

struct ChallengeReceiveDaily {
    std::shared_ptr<Definition::Item> item;
};

struct ChallengeReceiveWeekly {
    std::shared_ptr<Definition::Item> item;
};

// GET "/challenge/status".
struct ChallengeStatus {
    std::optional<std::vector<std::int32_t>> daily;
    std::optional<std::vector<std::int32_t>> weekly;
    std::optional<std::vector<std::int32_t>> total;
};

}  // namespace Tarka::Response
