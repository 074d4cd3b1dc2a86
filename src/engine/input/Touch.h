#pragma once

#include <cstdint>

#include "engine/core/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as seen in this frame.
struct Touch {
    int32_t fingerId = 0;
    Vector2 position;
    // Movement since the last frame.
    Vector2 deltaPosition;
    // Seconds (real time) since the touch last changed before this frame's change.
    float deltaTime = 0;
    // Began only in the first frame the finger is down; Ended in the frame it lifts, after which the touch
    // leaves the list.
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
