#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// A particle effect as timing only: it emits for Duration seconds (again and again when looping), and each
// particle lives StartLifetime seconds, so a system played once is playing until Duration + StartLifetime.
// Stepped by scaled frame time in the frame loop's animation phase while enabled on an active object;
// turning it off clears it.
class ParticleSystem final : public Component {
public:
    ~ParticleSystem() override;

    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = seconds; }
    // Plays each time the system is enabled on an active object.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // From the start, unless it is playing already; a paused system goes on. withChildren also plays the
    // systems of active descendants.
    void Play(bool withChildren = true);
    // Emission ends; particles already out live on (IsAlive) unless cleared.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);

    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    bool IsStopped() const { return _state == State::Stopped; }
    bool IsEmitting() const { return _state == State::Playing && _emitting; }
    // Particles may still be out: playing, paused, or stopped with particles still living.
    bool IsAlive() const { return _state != State::Stopped; }
    // Seconds into the current cycle.
    float Time() const;

    void Step(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused, Fading };
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);

    float _duration = 5;
    bool _loop = true;
    float _startLifetime = 5;
    bool _playOnAwake = true;
    State _state = State::Stopped;
    State _pausedFrom = State::Playing;
    bool _emitting = false;
    double _elapsed = 0;
    // Elapsed time at which the last particle dies, once emission has ended.
    double _aliveUntil = 0;
};

}  // namespace engine
