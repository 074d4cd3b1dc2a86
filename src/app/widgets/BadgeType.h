#pragma once

#include <cstdint>

// The notification flag that a badge follows; Manual leaves its visibility to its owner.
enum class BadgeType : int32_t {
    Manual = 0,
    Challenge = 1,
    ChallengeDaily = 2,
    ChallengeWeekly = 3,
    ChallengeAll = 4,
    Quest = 5,
    Coupon = 6,
};
