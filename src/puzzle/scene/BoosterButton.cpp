/*
 * Shows a booster's count or plus badge and its remaining time, and passes each click on with the
 * booster type.
 */
#include "puzzle/scene/BoosterButton.h"

#include <string>

void BoosterButton::Awake() {
    // The Button has to be on the object already when this runs; without it no click is passed on.
    _button = GetGameObject().GetComponent<engine::Button>();
    if (_button)
        _button->OnClick()
            .Subscribe([this](engine::Unit) { _onClick.OnNext(_type); })
            .AddTo(DestroyCancellationToken());
    if (auto* time = _parts.timeBase.Get()) time->SetActive(false);
}

void BoosterButton::SetCount(std::int32_t count) {
    if (auto* label = _parts.countLabel.Get()) label->SetText(std::to_string(count));
    // A count of 3 shows the count badge, 0 the plus.
    const bool none = count <= 0;
    if (auto* plus = _parts.plusBase.Get()) plus->SetActive(none);
    if (auto* base = _parts.countBase.Get()) base->SetActive(!none);
}

void BoosterButton::SetTime(std::int32_t time) {
    if (auto* label = _parts.timeLabel.Get()) label->SetText(std::to_string(time));
}

void BoosterButton::SetInteractable(bool interactable, bool showTime) {
    if (auto* button = _button.Get()) button->SetInteractable(interactable);
    if (auto* time = _parts.timeBase.Get()) time->SetActive(showTime);
}
