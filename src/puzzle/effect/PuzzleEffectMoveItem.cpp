/*
 * Animates the sprite of a flying picture with three independent tweens for turn, size and
 * brightness. Each tween holds a weak reference to what it changes and checks it on every step,
 * and the handles are kept so that a new animation or the component's destruction can stop them.
 */
#include "puzzle/effect/PuzzleEffectMoveItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "puzzle/PuzzleItem.h"

void PuzzleEffectMoveItem::SetSprite(std::shared_ptr<const engine::Sprite> sprite) {
    if (auto* renderer = _spriteRenderer.Get()) renderer->SetSprite(std::move(sprite));
}

void PuzzleEffectMoveItem::PlayFoundAnimation(float duration, bool rotateInverse) {
    engine::SpriteRenderer* renderer = _spriteRenderer.Get();
    if (!renderer) return;
    // Tweens left from an earlier call would write the same rotation, scale and brightness as the
    // new ones.
    KillTweens();
    engine::Ref<engine::Transform> sprite(renderer->GetTransform());

    // The tween runs over a plain angle, because interpolating between two rotations would take
    // the short way round: 170 degrees the other way instead of 190. Each step starts again from
    // this rotation, so rounding does not add up.
    const engine::Quaternion startRotation = sprite->LocalRotation();
    const float turn = rotateInverse ? -TurnDegrees : TurnDegrees;
    _rotateTween = engine::Tween::FromTo<float>(0.0f, turn, duration, [sprite, startRotation](float angle) {
        if (auto* t = sprite.Get())
            t->SetLocalRotation(startRotation * engine::Quaternion::Euler(0, 0, angle));
    });

    const engine::Vector3 startScale = sprite->LocalScale();
    _scaleTween = engine::Tween::FromTo<engine::Vector3>(startScale, startScale * GrowScale, GrowDuration,
                                                         [sprite](engine::Vector3 scale) {
                                                             if (auto* t = sprite.Get())
                                                                 t->SetLocalScale(scale);
                                                         });

    // The sprite's own material copy, so that no other renderer flashes with it.
    engine::Ref<engine::SpriteRenderer> target(renderer);
    _tintTween = engine::Tween::FromTo<float>(0.0f, FlashBrightness, FlashDuration, [target](float value) {
                     if (auto* r = target.Get())
                         r->GetMaterial()->SetFloat(Tarka::PuzzleItem::BrightnessPropertyId(), value);
                 }).SetLoops(2, engine::LoopType::Yoyo);
}

void PuzzleEffectMoveItem::KillTweens() {
    _rotateTween.Kill();
    _scaleTween.Kill();
    _tintTween.Kill();
}

void PuzzleEffectMoveItem::OnDestroy() {
    KillTweens();
}
