#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"

namespace engine {

// The hardware side of input: what the touch screen, mouse and keys report. Reports queue up and are read
// by the next frame's input phase. A finger, mouse button or key changes at most once a frame (down or
// up); a later change of the same one waits for the following frame, so a press and release reported
// together are seen in two frames, as on a device.
class InputDevice {
public:
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseDown,
        MouseUp,
        MouseMove,
        KeyDown,
        KeyUp
    };

    struct Event {
        Kind kind = Kind::TouchDown;
        // Finger id, mouse button or key.
        int32_t id = 0;
        Vector2 position;
    };

    static void TouchDown(int32_t fingerId, Vector2 position);
    static void TouchMove(int32_t fingerId, Vector2 position);
    static void TouchUp(int32_t fingerId, Vector2 position);
    static void TouchCancel(int32_t fingerId);
    static void MouseDown(int32_t button, Vector2 position);
    static void MouseUp(int32_t button, Vector2 position);
    static void MouseMove(Vector2 position);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);

    static bool HasPending();
    // Moves the reports of one frame into out (cleared first).
    static void TakeFrame(std::vector<Event>& out);
    static void Clear();
};

}  // namespace engine
