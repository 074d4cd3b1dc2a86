#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/world/Camera.h"

namespace engine {

// What a pointer handler is told: where the pointer is, how far it moved since the last event, where and
// on what it was pressed. One record per pointer (a finger, or the mouse) lives from press to release.
struct PointerEventData {
    // The mouse's pointer; fingers use their finger ids.
    static constexpr int32_t kMousePointerId = -1;

    int32_t pointerId = kMousePointerId;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // Set by the event system: a drag began and has not ended.
    bool dragging = false;
    // A handler of the potential drag may clear it to start dragging at the first movement.
    bool useDragThreshold = true;
    // Cleared when a drag moves the press off the pressed element.
    bool eligibleForClick = false;

    // The object hit by the raycast at the press, the one that took the press, and the one being dragged.
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    // The camera the press was read through; null for overlay canvases.
    Ref<Camera> pressEventCamera;
    Ref<Camera> eventCamera;

    Camera* PressEventCamera() const { return pressEventCamera.Get(); }
    Camera* EventCamera() const { return eventCamera.Get(); }
};

}  // namespace engine
