/*
 * Flips the stored value on each press, updating the slider through SetValue before subscribers
 * are told the new value.
 */
#include "app/buttons/ToggleSwitch.h"

void ToggleSwitch::Start() {
    if (auto* button = _parts.interactButton.Get()) {
        Subscribe(button->OnClick(), [this] {
            SetValue(!_value);
            _onValueChange.OnNext(_value);
        });
    }
}

void ToggleSwitch::SetValue(bool isActive) {
    _value = isActive;
    if (auto* slider = _parts.uiSlider.Get()) slider->SetValue(isActive ? 1.0f : 0.0f);
}
