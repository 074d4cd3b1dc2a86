/*
 * Builds tweens that change a transform through a getter and a setter closure. The closures hold
 * an engine::Ref and test it on each call, so once it is null the getter returns zero and the
 * setter does nothing. Both public functions hand the tween back, so a caller can watch it or stop
 * it.
 */
#include "app/toolkit/SimpleAnimation.h"

#include "engine/core/Ref.h"

namespace {

constexpr float kTapStepSeconds = 0.1f;
constexpr float kJumpSeconds = 0.3f;

// One leg of the tap. The getter reads the live scale, so no leg is given a start value of its
// own.
engine::Tween ScaleTo(const engine::Ref<engine::Transform>& target, engine::Vector3 to, float duration) {
    return engine::Tween::To<engine::Vector3>(
               [target] { return target ? target->LocalScale() : engine::Vector3(); },
               [target](engine::Vector3 s) {
                   if (target) target->SetLocalScale(s);
               },
               to, duration)
        .SetTarget(target.Get());
}

}  // namespace

engine::Sequence SimpleAnimation::DoTap(engine::Transform& transform, float b) {
    engine::Ref<engine::Transform> target(transform);
    engine::Sequence sequence = engine::Sequence::Create();
    // With b = 2 the x and y scales go to 2.2 and 1.6, then 1.8 and 2.1, then 2 and 2, in 0.3 s
    // altogether.
    sequence.Append(ScaleTo(target, {b * 1.1f, b * 0.8f, 1}, kTapStepSeconds))
        .Append(ScaleTo(target, {b * 0.9f, b * 1.05f, 1}, kTapStepSeconds))
        .Append(ScaleTo(target, {b, b, b}, kTapStepSeconds));
    sequence.SetTarget(&transform);
    return sequence;
}

engine::Tween SimpleAnimation::DoJump(engine::Transform& transform) {
    engine::Ref<engine::Transform> target(transform);
    float to = transform.Position().y + 1;
    // Two yoyo loops make one rise and one return, 0.6 s in all: an object without a parent at y 3
    // goes up to 4 and ends at 3.
    return engine::Tween::To<float>([target] { return target ? target->LocalPosition().y : 0.0f; },
                                    [target](float y) {
                                        if (!target) return;
                                        // x and z are read again at each write, so sideways
                                        // movement during the jump is kept.
                                        engine::Vector3 p = target->LocalPosition();
                                        target->SetLocalPosition({p.x, y, p.z});
                                    },
                                    to, kJumpSeconds)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetTarget(&transform);
}
