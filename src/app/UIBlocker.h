#pragma once

#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

namespace Nimbel::UI {

// An invisible panel that swallows presses and clicks, so nothing beneath it can be touched.
class UIBlocker final : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerClickHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData&) override {}
};

}  // namespace Nimbel::UI
