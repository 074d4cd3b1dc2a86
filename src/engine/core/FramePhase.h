#pragma once

#include <cstddef>

namespace engine {

// The phases of one frame, in the order they run.
enum class FramePhase {
    FixedUpdate,  // once per fixed step due, catching up at the fixed rate
    FirstFrame,   // Start of components woken since the last first-frame phase
    Input,
    Update,
    Tasks,  // resumed tasks
    LateUpdate,
    Animation,  // tweens and animators
    EndOfFrame,
    Destroy,    // deferred destroys
    SceneLoad,  // pending scene loads
};

inline constexpr size_t kFramePhaseCount = static_cast<size_t>(FramePhase::SceneLoad) + 1;

const char* ToString(FramePhase phase);

}  // namespace engine
