/*
 * Replays a one-shot effect by alternating between two slots. AddParticle clears the slot that
 * _index names, puts a new playing copy there and flips the index. Awake makes the first copy and
 * takes the period from it, and LateUpdate adds another whenever the timer reaches that period.
 */
#include "app/toolkit/StaticParticleLoop.h"

#include "engine/core/Engine.h"
#include "engine/world/ParticleSystem.h"

void StaticParticleLoop::Awake() {
    AddParticle();
    // The copy just made is the template's own settings.
    auto* effect = _particles[0] ? _particles[0]->GetComponent<engine::ParticleSystem>() : nullptr;
    // A start lifetime of 1 s gives a period of 0.9 s.
    _lifeTime = (effect ? effect->StartLifetime() : 0) - 0.1f;
}

void StaticParticleLoop::AddParticle() {
    engine::Engine& engine = engine::Engine::Instance();
    auto slot = static_cast<size_t>(_index);
    if (_particles[slot]) engine.Destroy(*_particles[slot]);
    _particles[slot] = engine.Instantiate(_particleTemplate, &GetTransform());
    if (_particles[slot]) {
        if (auto* effect = _particles[slot]->GetComponent<engine::ParticleSystem>()) effect->Play();
    }
    // The other slot holds the older copy, so the next call replaces that one and leaves the
    // newest playing.
    _index = _index == 0 ? 1 : 0;
}

void StaticParticleLoop::Restart() {
    AddParticle();
    // Without the reset the next copy would come early, on the time left from the previous one.
    _timer = 0;
}

void StaticParticleLoop::LateUpdate() {
    _timer += engine::Engine::Instance().GetTime().DeltaTime();
    if (_timer >= _lifeTime) {
        AddParticle();
        _timer = 0;
    }
}
