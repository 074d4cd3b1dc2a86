/*
 * Ties closing to the hide animation and the pop.
 */
#include "app/stack/StackedDialog.h"

#include "app/toolkit/CallbackChain.h"

void StackedGroup::BindViewAnimation(Nimbel::UI::ViewAnimation& animation) {
    _animation = &animation;
    // Chained, so handlers set earlier still run.
    Nimbel::ChainCallback(animation.OnPostHide, [this] { OnHidden(); });
}

void StackedGroup::Close() {
    if (_leave == Leave::AtOnce) {
        PopFromStack();
    } else if (auto* animation = _animation.Get()) {
        // The pop follows later, from OnHidden.
        animation->Hide();
    }
}

void StackedGroup::PopFromStack() {
    if (auto* stack = _belongingStack.Get()) stack->Pop();
}
