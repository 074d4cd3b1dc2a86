/*
 * Passes a pointer click on to subscribers only while the button is active, enabled and
 * interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _onClick.OnNext();
}

}  // namespace engine
