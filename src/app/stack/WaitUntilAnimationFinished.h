#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/world/Animator.h"

namespace Nimbel::UI {

// A wait that lasts while the animator stays in the state it was in when the wait began and that state
// has not played to its end. Asked once per frame; a destroyed animator ends the wait.
class WaitUntilAnimationFinished {
public:
    explicit WaitUntilAnimationFinished(engine::Animator& animator);

    bool KeepWaiting() const;
    // For WaitUntil, which waits while the predicate is false.
    bool operator()() const { return !KeepWaiting(); }

private:
    engine::Ref<engine::Animator> _animator;
    int32_t _animationHash = 0;
};

}  // namespace Nimbel::UI
