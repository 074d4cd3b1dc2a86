/*
 * Connects the button on its own object to the tip bubble; the bubble is looked up at each click,
 * so a null one is skipped.
 */
#include "app/widgets/HelpButton.h"

#include "engine/core/GameObject.h"

void HelpButton::Awake() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (auto* button = _button.Get()) {
        Subscribe(button->OnClick(), [this] {
            if (auto* tips = _settings.tipsLayer.Get()) tips->ShowTips(_settings.textKey);
        });
    }
    if (auto* tips = _settings.tipsLayer.Get()) tips->GetGameObject().SetActive(false);
}
