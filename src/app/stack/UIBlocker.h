#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/input/EventHandlers.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace Nimbel::UI {

// An invisible panel that swallows presses and clicks, so nothing beneath it can be touched. It spans its
// whole root canvas wherever it sits: behind a small window, or inside the safe area, it still covers the
// screen's edges. It is laid out again each frame, after the updates that may resize what holds it.
class UIBlocker final : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerClickHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData&) override {}

    // Lays the (unturned, unscaled) rectangle over the root canvas, in the parent's space; nothing
    // without a rectangle, a parent or a canvas above.
    void CoverCanvas();

protected:
    void OnEnable() override { CoverCanvas(); }
    void LateUpdate() override { CoverCanvas(); }

private:
    // What the last cover was laid from and what it set, so that a frame in which none of it changed
    // ends after a few compares. The pointers hold while the hierarchy's revision stands.
    struct Covered {
        bool valid = false;
        uint64_t hierarchy = 0;
        engine::Canvas* root = nullptr;
        engine::RectTransform* screen = nullptr;
        engine::RectTransform* rect = nullptr;
        uint64_t rootChain = 0;
        uint64_t parentChain = 0;
        uint64_t own = 0;
        engine::Vector2 screenSize;
        engine::Vector2 screenPivot;
        engine::Vector2 screenAnchorMin;
        engine::Vector2 screenAnchorMax;
        engine::Vector2 size;
        engine::Vector2 anchoredPosition;
    };
    bool StillCovered() const;
    Covered _covered;
};

}  // namespace Nimbel::UI
