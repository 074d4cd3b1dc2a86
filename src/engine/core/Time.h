#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Clock.h"

namespace engine {

// The frame's clocks, read from an injectable Clock at the start of each frame.
// Scaled time follows the time scale (0 stops it, and the fixed steps with it); unscaled time does not.
class Time {
public:
    Time();

    // Scaled seconds of this frame, capped at MaximumDeltaTime before scaling; inside a fixed step, the
    // fixed delta.
    float DeltaTime() const { return _inFixedStep ? _fixedDelta : static_cast<float>(_delta); }
    // Scaled seconds since start; inside a fixed step, the fixed step's time.
    double ScaledTime() const { return _inFixedStep ? _fixedTime : _time; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);

    float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDelta); }
    // Real seconds since start, as of the start of this frame.
    double UnscaledTime() const { return _unscaledTime; }
    // Real seconds since start, read now.
    double RealtimeSinceStartup() const;

    float FixedDeltaTime() const { return _fixedDelta; }
    void SetFixedDeltaTime(float seconds);
    double FixedTime() const { return _fixedTime; }
    // Caps how much scaled time one frame may add, and so how many fixed steps it catches up.
    float MaximumDeltaTime() const { return _maxDelta; }
    void SetMaximumDeltaTime(float seconds);
    bool InFixedStep() const { return _inFixedStep; }

    // Frames begun so far: 1 during the first frame.
    int64_t FrameCount() const { return _frameCount; }

    SystemTime UtcNow() const { return _clock->UtcNow(); }
    int64_t UtcNowTicks() const { return ToTicks(UtcNow()); }

    Clock& GetClock() const { return *_clock; }
    void SetClock(std::shared_ptr<Clock> clock);

    // Driven by the frame loop.
    void BeginFrame();
    // True when a fixed step is due; the step's time is then current until EndFixedStep.
    bool BeginFixedStep();
    void EndFixedStep() { _inFixedStep = false; }
    void Reset();

private:
    std::shared_ptr<Clock> _clock;
    double _clockStart = 0;
    double _lastFrameStart = 0;
    double _time = 0;
    double _delta = 0;
    double _unscaledTime = 0;
    double _unscaledDelta = 0;
    double _fixedTime = 0;
    float _timeScale = 1;
    float _fixedDelta = 0.02f;
    float _maxDelta = 1.0f / 3.0f;
    bool _inFixedStep = false;
    int64_t _frameCount = 0;
};

}  // namespace engine
