/*
 * Turns readings of a Clock into scaled and unscaled frame times and paces the fixed steps.
 * BeginFrame moves the times on; BeginFixedStep then advances _fixedTime by one step for each call
 * until it has caught up with _time.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/RealClock.h"

namespace engine {

Time::Time() {
    Reset();
}

void Time::Reset() {
    _clock = std::make_shared<RealClock>();
    _clockStart = _clock->MonotonicSeconds();
    _lastFrameStart = 0;
    _time = _delta = _unscaledTime = _unscaledDelta = _fixedTime = 0;
    _timeScale = 1;
    _fixedDelta = 0.02f;
    _maxDelta = 1.0f / 3.0f;
    _inFixedStep = false;
    _frameCount = 0;
}

// Elapsed time carries over: with _unscaledTime at 12 and a new clock reading 100, _clockStart
// becomes 88 and real time goes on from 12.
void Time::SetClock(std::shared_ptr<Clock> clock) {
    if (!clock) throw std::invalid_argument("a clock is required");
    _clock = std::move(clock);
    // Real time since start restarts from the new clock's present.
    _clockStart = _clock->MonotonicSeconds() - _unscaledTime;
}

void Time::SetTimeScale(float scale) {
    // The negated test also rejects NaN, which fails every comparison.
    if (!(scale >= 0)) throw std::invalid_argument("time scale must be zero or more");
    _timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0)) throw std::invalid_argument("fixed delta must be positive");
    _fixedDelta = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0)) throw std::invalid_argument("maximum delta must be positive");
    _maxDelta = seconds;
}

double Time::RealtimeSinceStartup() const {
    return _clock->MonotonicSeconds() - _clockStart;
}

void Time::BeginFrame() {
    _clock->OnFrameStart();
    ++_frameCount;
    double now = RealtimeSinceStartup();
    // A clock that steps back gives a delta of 0, not a negative one.
    _unscaledDelta = std::max(0.0, now - _lastFrameStart);
    _lastFrameStart = now;
    _unscaledTime = now;
    // The cap comes before the scale: 0.5 s capped at 1/3 and scaled by 2 adds about 0.67.
    _delta = std::min(_unscaledDelta, static_cast<double>(_maxDelta)) * _timeScale;
    _time += _delta;
}

// With _time at 0.05 and steps of 0.02, two steps run and the remaining 0.01 waits for a later
// frame.
bool Time::BeginFixedStep() {
    // A small tolerance so that steps of a fixed delta that divides the frame delta are not lost to rounding.
    if (_fixedTime + _fixedDelta > _time + 1e-9) return false;
    _fixedTime += _fixedDelta;
    _inFixedStep = true;
    return true;
}

}  // namespace engine
