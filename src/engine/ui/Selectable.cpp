/*
 * Pointer events, enabling and the interactable flag all lead to DoStateTransition, which records
 * the state and, with the animation transition, hands a trigger to the animator. Outside a press
 * the state comes from IsInteractable, which joins the control's own flag with its canvas groups.
 * The stored last trigger also tells whether one has been chosen yet.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/Animator.h"

namespace engine {

void Selectable::Awake() {
    if (!_targetGraphic) _targetGraphic = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    _pressed = false;
    DoStateTransition(IsInteractable() ? State::Normal : State::Disabled);
}

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    if (!interactable) _pressed = false;
    // An inactive control keeps its old state here; OnEnable works it out again.
    if (IsActiveAndEnabled()) DoStateTransition(IsInteractable() ? State::Normal : State::Disabled);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    DoStateTransition(State::Pressed);
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    DoStateTransition(IsInteractable() ? State::Normal : State::Disabled);
}

void Selectable::DoStateTransition(State state) {
    bool changed = state != _state;
    _state = state;
    // A repeated state is skipped, except before the first trigger: a control that starts in
    // Normal still sends its normal trigger.
    if (_transition != Transition::Animation || (!changed && !_lastTrigger.empty())) return;
    const std::string* trigger = &_triggers.normalTrigger;
    if (state == State::Pressed) trigger = &_triggers.pressedTrigger;
    if (state == State::Disabled) trigger = &_triggers.disabledTrigger;
    _lastTrigger = *trigger;
    auto* animator = GetGameObject().GetComponent<Animator>();
    if (!animator || !animator->IsActiveAndEnabled() || !animator->HasController()) return;
    // A trigger left pending by an earlier transition could otherwise fire after this one.
    for (const std::string* t :
         {&_triggers.normalTrigger, &_triggers.highlightedTrigger, &_triggers.pressedTrigger,
          &_triggers.selectedTrigger, &_triggers.disabledTrigger}) {
        animator->ResetTrigger(*t);
    }
    animator->SetTrigger(_lastTrigger);
}

}  // namespace engine
