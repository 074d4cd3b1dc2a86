#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace engine::testing {

// Drives input frame by frame, as a player would: reports go to the device and frames run so that the
// input phase sees them. The single-step calls only report; Frame() runs frames. The gestures report and
// run the frames they need.
class InputDriver {
public:
    void TouchDown(int32_t finger, Vector2 position);
    void TouchMove(int32_t finger, Vector2 position);
    void TouchUp(int32_t finger, Vector2 position);
    void MouseDown(Vector2 position, int32_t button = 0);
    void MouseMove(Vector2 position);
    void MouseUp(Vector2 position, int32_t button = 0);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void Frame(int count = 1);

    // Finger down, a frame, finger up, a frame.
    void Tap(Vector2 position, int32_t finger = 0);
    // Finger down at from (a frame), steps moves evenly to to (a frame each), finger up at to (a frame).
    void Drag(Vector2 from, Vector2 to, int steps, int32_t finger = 0);
    // As Drag, but the finger lifts while still moving: the last step's movement comes with the release,
    // as when a player throws a view.
    void Fling(Vector2 from, Vector2 to, int steps, int32_t finger = 0);
    // Two fingers down together (a frame), steps moves of both evenly to their ends (a frame each), both up
    // at their ends (a frame).
    void Pinch(Vector2 firstFrom, Vector2 firstTo, Vector2 secondFrom, Vector2 secondTo, int steps,
               int32_t firstFinger = 0, int32_t secondFinger = 1);
    // The same two one-finger gestures with the left mouse button.
    void Click(Vector2 position);
    void MouseDrag(Vector2 from, Vector2 to, int steps);
    // Key down, a frame, key up, a frame.
    void PressKey(KeyCode key);

    // Taps the centre of the button at the path ("Root/Child/Button": roots of the active scene, then of
    // the kept objects). Success when that button published a click: a covered, inactive or
    // non-interactable button is not clicked, nor one without a RectTransform; the failure says why and
    // holds the tree of the screen. A missing path or an object without a button throws
    // std::invalid_argument, with the tree of the screen in its message.
    ::testing::AssertionResult ClickButton(std::string_view path);

    // The screen point at the centre of an element, through its canvas's camera.
    static Vector2 ScreenCenterOf(RectTransform& rect);
    static GameObject* FindPath(std::string_view path);
};

}  // namespace engine::testing
