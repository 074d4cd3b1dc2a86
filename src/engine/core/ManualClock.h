#pragma once

#include "engine/core/Clock.h"

namespace engine {

// A clock for tests: each frame moves it by a fixed delta; the device UTC clock moves with it and can be
// set. Time is counted in whole nanoseconds so that many small steps do not drift.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double frameDeltaSeconds = 1.0 / 60.0, SystemTime utcNow = SystemTime{});

    void OnFrameStart() override { Advance(_frameDelta); }
    double MonotonicSeconds() const override;
    SystemTime UtcNow() const override { return _utcStart + _elapsed; }

    double FrameDelta() const { return _frameDelta; }
    void SetFrameDelta(double seconds) { _frameDelta = seconds; }
    // Moves both clocks, as if the device had been idle.
    void Advance(double seconds);
    // Sets the device clock without moving the monotonic one (a user changing the device time).
    void SetUtcNow(SystemTime now) { _utcStart = now - _elapsed; }

private:
    double _frameDelta;
    std::chrono::nanoseconds _elapsed{0};
    SystemTime _utcStart;
};

}  // namespace engine
