/*
 * Code and taps both change the value through Set, which ignores a repeated value and updates the
 * graphic before it notifies.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    // A graphic assigned later takes on the current value immediately.
    if (graphic) graphic->SetEnabled(_isOn);
}

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) return;
    _isOn = on;
    if (_graphic) _graphic->SetEnabled(on);
    if (notify) _onValueChanged.OnNext(on);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Set(!_isOn, true);
}

}  // namespace engine
