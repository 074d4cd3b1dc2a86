/*
 * Readies a button for animated presses as it wakes, adding an animator if there is none and a
 * click sound unless muted.
 */
#include "app/buttons/ButtonAnimation.h"

#include "app/audio/ButtonSe.h"
#include "engine/core/GameObject.h"
#include "engine/world/Animator.h"
#include "engine/world/AnimatorControllers.h"

void ButtonAnimation::Awake() {
    engine::GameObject& object = GetGameObject();
    _button = object.GetComponent<engine::Button>();
    auto* animator = object.GetComponent<engine::Animator>();
    if (!animator) animator = &object.AddComponent<engine::Animator>();
    // A controller already on the animator is kept; isTab chooses between the two stock ones only
    // when there is none.
    if (!animator->HasController()) {
        animator->SetRuntimeAnimatorController(
            engine::AnimatorControllers::Find(_settings.isTab ? TabController : DefaultController));
    }
    if (engine::Button* button = _button.Get()) {
        button->SetTransition(engine::Selectable::Transition::Animation);
        button->SetNavigation(engine::Selectable::NavigationMode::None);
        if (_settings.isFlipImage) button->Triggers().pressedTrigger = FlipPressedTrigger;
    }
    // Added without a clip, so ButtonSe falls back to the tap sound.
    if (!_settings.muteSound) object.AddComponent<ButtonSe>();
}
