/*
 * Runs particle effects as a clock and a state machine, without simulating particles. Enabling a
 * system adds it to a shared running list, whose callback calls Step in the Particles phase; Play,
 * Stop and Pause change the state that Step acts on. A system whose emission runs out by itself
 * stays Playing until its last particle dies, while one that is stopped spends that time in
 * Fading.
 */
#include "engine/world/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

ComponentList<ParticleSystem>& Running() {
    static auto& running = ComponentList<ParticleSystem>::Create(
        FrameSystem::Particles,
        [](ParticleSystem& system, const Time& time) { system.Step(time.DeltaTime()); });
    return running;
}

// The systems of the object and of its active descendants, depth first, as GetComponentsInChildren
// lists them; walked in place, since an effect is played at every tap and a list would be made for it.
template <class F>
void ForSystemsBelow(const GameObject& object, F& f) {
    if (!object.ActiveInHierarchy()) return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* system = detail::As<ParticleSystem>(&object.ComponentAt(i))) f(*system);
    }
    const Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) ForSystemsBelow(t.GetChild(i).GetGameObject(), f);
}

template <class F>
void ForSystems(ParticleSystem& self, bool withChildren, F f) {
    if (!withChildren) {
        f(self);
        return;
    }
    // The walk starts at the system's own object, so it reaches self and also its sibling systems
    // there. On an inactive object it reaches nothing, not even self.
    ForSystemsBelow(self.GetGameObject(), f);
}

}  // namespace

ParticleSystem::~ParticleSystem() {
    Running().Remove(*this);
}

void ParticleSystem::OnEnable() {
    Running().Add(*this);
    if (_playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    Running().Remove(*this);
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSystems(*this, withChildren, [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& s) {
        if (s._state == State::Playing || s._state == State::Fading) {
            // Kept so that Play returns a fading system to Fading instead of making it emit again.
            s._pausedFrom = s._state;
            s._state = State::Paused;
        }
    });
}

void ParticleSystem::PlaySelf() {
    // Only a live system plays: one on an inactive object or disabled stays stopped.
    if (!IsActiveAndEnabled()) return;
    if (_state == State::Playing) return;
    if (_state == State::Paused) {
        _state = _pausedFrom;
        return;
    }
    _state = State::Playing;
    _emitting = true;
    _elapsed = 0;
    _aliveUntil = 0;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    if (_state == State::Stopped) return;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        _state = State::Stopped;
        _emitting = false;
        _elapsed = 0;
        return;
    }
    // The last particle is born at the moment emission ends: stopped at 2 s with a lifetime of 5,
    // the system lives until 7. If emission had ended earlier, the end already set must stand, or
    // a late Stop would prolong the effect.
    if (_emitting) {
        _emitting = false;
        _aliveUntil = _elapsed + _startLifetime;
    }
    _state = State::Fading;
}

float ParticleSystem::Time() const {
    if (_state == State::Stopped) return 0;
    // The test for a positive duration keeps fmod from dividing by zero, which would give NaN.
    if (_loop && _duration > 0)
        return static_cast<float>(std::fmod(_elapsed, static_cast<double>(_duration)));
    return static_cast<float>(std::min(_elapsed, static_cast<double>(_duration)));
}

void ParticleSystem::Step(float deltaTime) {
    if (_state != State::Playing && _state != State::Fading) return;
    _elapsed += deltaTime;
    if (_emitting && !_loop && _elapsed >= _duration) {
        _emitting = false;
        // Counted from _duration rather than _elapsed, so a frame that overshoots does not
        // lengthen the effect: 0.5 s of emission and a lifetime of 0.25 end at 0.75. A single long
        // frame can pass this test and the next one, stopping the system at once.
        _aliveUntil = static_cast<double>(_duration) + _startLifetime;
    }
    if (!_emitting && _elapsed >= _aliveUntil) {
        _state = State::Stopped;
        _elapsed = 0;
    }
}

}  // namespace engine
