#pragma once

#include <functional>

namespace engine {

// Maps a tween's linear progress in [0, 1] to the eased one; any float(float) curve will do.
using EaseFunction = std::function<float(float)>;

// The curves the engine itself offers; tweens that name none use OutQuad.
struct Ease {
    static float Linear(float t) { return t; }
    static float OutQuad(float t) { return t * (2.0f - t); }
};

}  // namespace engine
