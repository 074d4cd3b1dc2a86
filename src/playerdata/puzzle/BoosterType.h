#pragma once

#include <cstdint>

// The three boosters of a puzzle; a booster's item id (kind Booster) is its value.
enum class BoosterType : std::int32_t { Hint = 1, ExtendTime = 2, Lantern = 3 };
