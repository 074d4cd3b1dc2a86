/*
 * Settles the clip once, at Start, but looks the manager up again on each click, so a click
 * without a manager stays silent.
 */
#include "app/audio/ButtonSe.h"

#include "app/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void ButtonSe::Start() {
    Nimbel::AudioManager* audio = Nimbel::AudioManager::Instance();
    if (!_se && audio) _se = audio->TapSe();
    auto* button = GetGameObject().GetComponent<engine::Button>();
    if (!button) return;
    Subscribe(button->OnClick(), [this] {
        if (auto* manager = Nimbel::AudioManager::Instance()) manager->PlaySE(_se);
    });
}
