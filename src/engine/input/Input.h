#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// What the game reads of input in a frame: the touches, the mouse and the keys, as sampled at the start
// of the frame's input phase from what InputDevice reported. Mouse input makes pointer events but no
// touches.
class Input {
public:
    static int32_t TouchCount();
    // The touch at index (0 .. TouchCount()-1), in the order the fingers went down; others throw
    // std::out_of_range.
    static const Touch& GetTouch(int32_t index);
    static const std::vector<Touch>& Touches();

    static Vector2 MousePosition();
    // Movement of the mouse since the last frame.
    static Vector2 MouseDelta();
    // Held down; went down this frame; went up this frame. Buttons 0 (left) to 2.
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);

    static bool GetKey(KeyCode key);
    // True only in the frame the key went down.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Samples the device; the input phase calls it first, once a frame.
    static void BeginFrame();
    // Registers the input phase with the frame loop (once per process) and a reset hook that forgets all
    // input. Reading or injecting input does it, so callers need not.
    static void EnsureInstalled();
    static void Clear();
};

}  // namespace engine
