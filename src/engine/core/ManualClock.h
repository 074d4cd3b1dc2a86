#pragma once

#include "engine/core/Clock.h"

namespace engine {

// A clock for tests: each frame moves it by a fixed delta; the device UTC clock moves with it and can be
// set. Frames are counted rather than summed, so that 60 frames of 1/60 s are exactly one second.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double frameDeltaSeconds = 1.0 / 60.0, SystemTime utcNow = SystemTime{});

    void OnFrameStart() override { ++_framesAtDelta; }
    double MonotonicSeconds() const override {
        return _settled + static_cast<double>(_framesAtDelta) * _frameDelta;
    }
    SystemTime UtcNow() const override;

    double FrameDelta() const { return _frameDelta; }
    void SetFrameDelta(double seconds);
    // Moves both clocks, as if the device had been idle.
    void Advance(double seconds);
    // Sets the device clock without moving the monotonic one (a user changing the device time).
    void SetUtcNow(SystemTime now);

private:
    double _frameDelta;
    // Seconds before the current run of frames at _frameDelta.
    double _settled = 0;
    int64_t _framesAtDelta = 0;
    SystemTime _utcStart;
};

}  // namespace engine
