#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"

// One tap as the view reports it: where it landed and the ids of every level item whose hit rectangle
// holds the point, in the level's item order. The view reuses one instance, so readers keep nothing.
class PuzzleTouchData {
public:
    engine::Vector2 ScreenPoint;
    // On the stage plane, z 0.
    engine::Vector3 WorldPoint;
    std::vector<std::int32_t> HitItems;
};
