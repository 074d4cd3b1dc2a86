#pragma once

#include "app/stack/GlobalCanvas.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/Component.h"

namespace Nimbel::UI::testing {

// Whether the top window of the global stack is at rest, so that the next press is taken: no show or
// hide animation runs on it (true with an empty stack or a window without animation).
inline bool TopWindowAtRest() {
    auto* top = dynamic_cast<engine::Component*>(GlobalCanvas::UIStack().Top());
    auto* animation = top ? top->GetGameObject().GetComponent<ViewAnimation>() : nullptr;
    return !animation || !animation->IsRunningAnimation();
}

}  // namespace Nimbel::UI::testing
