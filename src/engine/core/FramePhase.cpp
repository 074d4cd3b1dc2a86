/*
 * Maps each frame phase to its enumerator's name, for text such as log entries.
 */
#include "engine/core/FramePhase.h"

namespace engine {

const char* ToString(FramePhase phase) {
    switch (phase) {
        case FramePhase::FixedUpdate:
            return "FixedUpdate";
        case FramePhase::FirstFrame:
            return "FirstFrame";
        case FramePhase::Input:
            return "Input";
        case FramePhase::Update:
            return "Update";
        case FramePhase::Tasks:
            return "Tasks";
        case FramePhase::LateUpdate:
            return "LateUpdate";
        case FramePhase::Animation:
            return "Animation";
        case FramePhase::EndOfFrame:
            return "EndOfFrame";
        case FramePhase::Destroy:
            return "Destroy";
        case FramePhase::SceneLoad:
            return "SceneLoad";
    }
    // Reached only by a value that is no enumerator, such as one cast from kFramePhaseCount; the
    // switch has no default, so compilers can warn about an unhandled phase.
    return "?";
}

}  // namespace engine
