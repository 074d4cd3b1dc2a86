#pragma once

#include <memory>
#include <string>

#include "engine/world/AnimatorController.h"

namespace engine {

// Animator controller assets by name. The engine's built-in controllers are always there:
// - "UI/WindowViewAnimator": "Idle" (default), then "Show" and "Hide" by their triggers from any state;
//   both play once and hold their last frame.
// - "UI/DefaultButton" and "UI/TabButton": the button transition states "Normal" (default),
//   "Highlighted", "Pressed", "Selected", "Disabled", and "FlipPressed" for mirrored images, each entered by
//   the trigger of its name.
// Controllers registered by the game or a test are dropped at engine reset; the built-ins come back.
class AnimatorControllers {
public:
    // Replaces a controller of the same name.
    static void Register(std::shared_ptr<const AnimatorController> controller);
    // Null for an unknown name.
    static std::shared_ptr<const AnimatorController> Find(const std::string& name);
};

}  // namespace engine
