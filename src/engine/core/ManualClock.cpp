#include "engine/core/ManualClock.h"

#include <cmath>
#include <stdexcept>

namespace engine {

ManualClock::ManualClock(double frameDeltaSeconds, SystemTime utcNow)
    : _frameDelta(frameDeltaSeconds), _utcStart(utcNow) {}

double ManualClock::MonotonicSeconds() const {
    return std::chrono::duration<double>(_elapsed).count();
}

void ManualClock::Advance(double seconds) {
    if (!(seconds >= 0)) throw std::invalid_argument("a clock cannot go back");
    _elapsed += std::chrono::nanoseconds(std::llround(seconds * 1e9));
}

}  // namespace engine
