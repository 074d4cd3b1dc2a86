/*
 * Runs the hint's look from its first frame to its removal. Start copies the trail and the
 * explosion under the effect, plays the first and holds back the second, while an endless tween
 * pulses the sprite's colour. Hide swaps them over once and starts a detached task that destroys
 * the object after the delay.
 */
#include "puzzle/effect/PuzzleHintEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"

namespace {

// Returns null for an empty name or a failed copy, so callers check the result. The search
// includes inactive children.
engine::ParticleSystem* CopyParticle(const std::string& name, engine::Transform& parent) {
    if (name.empty()) return nullptr;
    engine::GameObject* copy = engine::Engine::Instance().Instantiate(name, &parent);
    if (!copy) return nullptr;
    copy->GetTransform().SetLocalPosition({0, 0, 0});
    return copy->GetComponentInChildren<engine::ParticleSystem>(true);
}

engine::Task<void> DestroyLater(engine::Ref<engine::GameObject> object, double seconds) {
    // The object may be destroyed by other means during the wait, so the reference is looked up
    // again afterwards.
    co_await engine::DelayRealtime(seconds);
    if (auto* target = object.Get()) engine::Engine::Instance().Destroy(*target);
}

}  // namespace

void PuzzleHintEffect::Awake() {
    _sprite = GetGameObject().GetComponent<engine::SpriteRenderer>();
}

void PuzzleHintEffect::Start() {
    // Hidden before its first frame, the effect has no particles yet and must not start a trail or
    // a pulse now.
    if (_hidden) return;
    _trail = CopyParticle(_parts.trailPrefab, GetTransform());
    _explosion = CopyParticle(_parts.explosionPrefab, GetTransform());
    if (auto* explosion = _explosion.Get()) explosion->Stop();
    if (auto* trail = _trail.Get()) trail->Play();
    if (engine::SpriteRenderer* sprite = _sprite.Get()) {
        engine::Ref<engine::SpriteRenderer> target(sprite);
        _pulse = engine::Tween::FromTo<engine::Color>(sprite->GetColor(), engine::Color(1, 1, 1, 0.9f), 0.25f,
                                                      [target](engine::Color colour) {
                                                          if (auto* r = target.Get()) r->SetColor(colour);
                                                      })
                     .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void PuzzleHintEffect::OnDestroy() {
    _pulse.Kill();
}

void PuzzleHintEffect::Hide() {
    if (_hidden) return;
    // Set once and never cleared, so repeated calls neither replay the burst nor schedule a second
    // destroy.
    _hidden = true;
    if (auto* trail = _trail.Get()) trail->Stop();
    if (auto* explosion = _explosion.Get()) explosion->Play();
    _pulse.Kill();
    SetVisible(false);
    engine::StartTask(DestroyLater(engine::Ref<engine::GameObject>(GetGameObject()), DestroyDelay));
}

void PuzzleHintEffect::SetVisible(bool visible) {
    if (auto* sprite = _sprite.Get()) sprite->SetEnabled(visible);
}
