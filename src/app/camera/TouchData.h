#pragma once

#include "engine/core/Vector3.h"

// A pointer message of the pan and zoom camera: where the finger is on the screen, and the camera's
// projection of that point at depth 0 with z set to 0.
struct TouchData {
    engine::Vector2 ScreenPoint;
    engine::Vector3 WorldPoint;
};
