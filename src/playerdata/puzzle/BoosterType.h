#pragma once

#include <cstdint>

// The boosters of a game of the puzzle; each is also the item number of its booster item.
enum class BoosterType : std::int32_t {
    Hint = 1,
    ExtendTime = 2,
    Lantern = 3,
};
