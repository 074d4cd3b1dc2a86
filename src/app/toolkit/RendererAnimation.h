#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/task/Task.h"

// Throws a dropped item out of a point so that it bounces to rest nearby. Successive drops take turns
// through six directions, so several items fan out instead of piling up.
class RendererAnimation {
public:
    static constexpr std::array<float, 6> DropDirections{-67.5f, -157.5f, -22.5f, -112.5f, 22.5f, 157.5f};

    // A landing offset: the direction of index (turned on by the whole seconds of game time) give or take
    // half of randomAngle degrees, at a radius that grows from minRadius by a sixth of the span per index.
    static engine::Vector2 GetRandomPointInCircle(int32_t index, float minRadius, float maxRadius,
                                                  float randomAngle);
    // Flies the target from startPos to a landing point under gravity, bouncing with 80 % of its speed and
    // growing from half to full scale, until a bounce would leave too slowly; then rests 0.3 s and ends.
    // It ends early, without moving anything more, when the target is destroyed.
    static engine::Task<void> CreateSpawnAnimation(engine::Transform& target, engine::Vector2 startPos,
                                                   int32_t randomIndex, float scale);
};
