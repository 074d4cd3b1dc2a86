#pragma once

#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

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
};

}  // namespace Nimbel::UI
