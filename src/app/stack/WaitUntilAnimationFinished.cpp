/*
 * Remembers which state animator layer 0 is in at construction and compares each later query with
 * it.
 */
#include "app/stack/WaitUntilAnimationFinished.h"

namespace Nimbel::UI {

WaitUntilAnimationFinished::WaitUntilAnimationFinished(engine::Animator& animator)
    : _animator(animator), _animationHash(animator.GetCurrentAnimatorStateInfo(0).fullPathHash) {}

bool WaitUntilAnimationFinished::KeepWaiting() const {
    engine::Animator* animator = _animator.Get();
    if (!animator) return false;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // Leaving the recorded state ends the wait even below 1.
    return state.fullPathHash == _animationHash && state.normalizedTime < 1;
}

}  // namespace Nimbel::UI
