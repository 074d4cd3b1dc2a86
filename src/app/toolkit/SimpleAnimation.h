#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

// Two short tweens of the town map: a squash when an object is tapped, and a jump.
class SimpleAnimation {
public:
    // Wide and flat, then narrow and tall, then back to baseScale: 0.1 s each.
    static engine::Sequence DoTap(engine::Transform& transform, float baseScale);
    // Up one unit and back down, 0.3 s each way with a quadratic ease-out.
    static engine::Tween DoJump(engine::Transform& transform);
};
