/*
 * Collects the child buttons on waking and subscribes to each one, so that a press runs selection,
 * publication and sound in that order. The stored handles serve the press handler, the selection
 * and the lookup by name, and each use checks that the button still exists.
 */
#include "app/buttons/ButtonGroup.h"

#include "app/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ButtonGroup::Awake() {
    if (!_settings.tapSe) {
        if (auto* audio = Nimbel::AudioManager::Instance()) _settings.tapSe = audio->TabSe();
    }
    for (engine::Button* button : GetGameObject().GetComponentsInChildren<engine::Button>()) {
        _buttons.emplace_back(button);
        engine::Ref<engine::Button> handle(button);
        Subscribe(button->OnClick(), [this, handle] {
            engine::Button* pressed = handle.Get();
            if (!pressed) return;
            const std::string name = pressed->GetGameObject().Name();
            // Selection comes before publication, so a subscriber to OnClick already finds the
            // pressed tab not interactable.
            if (_settings.autoSetInteractable) SetActiveButton(name);
            _onClick.OnNext(name);
            if (auto* audio = Nimbel::AudioManager::Instance()) audio->PlaySE(_settings.tapSe);
        });
    }
}

void ButtonGroup::SetActiveButton(const std::string& name) {
    engine::Button* selected = nullptr;
    for (const auto& handle : _buttons) {
        engine::Button* button = handle.Get();
        if (!button) continue;
        button->SetInteractable(button->GetGameObject().Name() != name);
        // Keeps the first match: if two buttons bear the name, both stop being interactable and
        // the marker goes to the earlier one.
        if (!selected && !button->Interactable()) selected = button;
    }
    engine::Image* marker = _settings.selectedImage.Get();
    if (marker && selected) marker->GetTransform().SetLocalPosition(selected->GetTransform().LocalPosition());
}

engine::Button* ButtonGroup::GetButton(const std::string& buttonName) const {
    for (const auto& handle : _buttons) {
        engine::Button* button = handle.Get();
        if (button && button->GetGameObject().Name() == buttonName) return button;
    }
    return nullptr;
}
