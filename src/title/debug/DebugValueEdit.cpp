/*
 * Turns the slider's position into a whole number, shows it on the label and sends it out when a
 * button is clicked. Controls that are not set are skipped.
 */
#include "title/debug/DebugValueEdit.h"

#include <string>

void DebugValueEdit::Awake() {
    if (engine::Slider* slider = _parts.slider.Get()) {
        _value = static_cast<int32_t>(slider->MinValue());
        slider->OnValueChanged()
            .Subscribe([this](float value) {
                // The cast cuts toward zero, so 12.75 becomes 12.
                _value = static_cast<int32_t>(value);
                SetLabel();
            })
            .AddTo(DestroyCancellationToken());
    }
    // Also runs without a slider, when the label shows the initial 0; with one, it shows the
    // slider's minimum.
    SetLabel();
    if (engine::Button* button = _parts.doButton.Get()) {
        button->OnClick()
            .Subscribe([this](const engine::Unit&) { _onValueChanged.OnNext(_value); })
            .AddTo(DestroyCancellationToken());
    }
    if (engine::Button* button = _parts.other.Get()) {
        button->OnClick()
            .Subscribe([this](const engine::Unit&) { _onValueChanged2.OnNext(_value); })
            .AddTo(DestroyCancellationToken());
    }
    if (engine::Button* button = _parts.reset.Get()) {
        button->OnClick()
            .Subscribe([this](const engine::Unit&) { _onResetValue.OnNext(); })
            .AddTo(DestroyCancellationToken());
    }
}

void DebugValueEdit::SetLabel() {
    if (engine::Text* label = _parts.countLabel.Get()) label->SetText(std::to_string(_value));
}
