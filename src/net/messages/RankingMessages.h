#pragma once

#include <cstdint>

namespace Tarka::Request {

// POST "/ranking/update".
struct RankingUpdate {
    std::int32_t score = 0;
};

}  // namespace Tarka::Request

namespace Tarka::Response {

// POST "/campaign/achieve".
struct CampaignAchieve {
    std::int32_t achieved_at = 0;
};

// GET "/ranking": a record without keys; any map reads as an empty record.
struct RankingGet {};

struct RankingUpdate {
    std::int32_t score = 0;
};

}  // namespace Tarka::Response
