/*
 * A hand-driven clock that derives monotonic time from a settled amount plus counted frames, and
 * UTC time from that and a movable start.
 */
#include "engine/core/ManualClock.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

std::chrono::nanoseconds ToNanoseconds(double seconds) {
    // Rounds rather than truncates: 1/60 s becomes 16666667 ns, not 16666666.
    return std::chrono::nanoseconds(std::llround(seconds * 1e9));
}

}  // namespace

ManualClock::ManualClock(double frameDeltaSeconds, SystemTime utcNow) : _frameDelta(0), _utcStart(utcNow) {
    SetFrameDelta(frameDeltaSeconds);
}

SystemTime ManualClock::UtcNow() const {
    return _utcStart + std::chrono::duration_cast<SystemTime::duration>(ToNanoseconds(MonotonicSeconds()));
}

void ManualClock::SetFrameDelta(double seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds >= 0)) throw std::invalid_argument("a frame cannot go back in time");
    // Banks the time run at the old delta before the delta changes; otherwise past frames would be
    // recounted at the new one.
    _settled = MonotonicSeconds();
    _framesAtDelta = 0;
    _frameDelta = seconds;
}

void ManualClock::Advance(double seconds) {
    if (!(seconds >= 0)) throw std::invalid_argument("a clock cannot go back");
    _settled = MonotonicSeconds() + seconds;
    _framesAtDelta = 0;
}

void ManualClock::SetUtcNow(SystemTime now) {
    // Shifts the start back by the elapsed time, so that UtcNow gives now.
    _utcStart = now - std::chrono::duration_cast<SystemTime::duration>(ToNanoseconds(MonotonicSeconds()));
}

}  // namespace engine
