/*
 * Keeps the clock in 32-bit milliseconds but does the sums in 64 bits, so they can be limited
 * before they are stored. A frame's delta is first cut to whole milliseconds, and that same amount
 * leaves the remaining time and joins the play time.
 */
#include "puzzle/PuzzleTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();

// Clock values are ints; sums that leave their range stop at its ends instead of wrapping.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}

}  // namespace

std::int32_t PuzzleTimer::ToWholeMilliSec(float deltaTime) {
    constexpr float kDayMilliSec = 86'400'000.0f;
    const float milliSec = static_cast<float>(ToMilliSec) * deltaTime;
    // This check comes before the cast, because converting NaN or an out-of-range float to an
    // integer is undefined.
    if (!std::isfinite(milliSec) || milliSec <= 0) return 0;
    return static_cast<std::int32_t>(std::min(milliSec, kDayMilliSec));
}

// Sets only the time left; the play time and the win wait keep their values.
void PuzzleTimer::Init(std::int32_t timeSec) {
    _remainMilliSec = Saturate(static_cast<std::int64_t>(timeSec) * ToMilliSec);
}

std::int32_t PuzzleTimer::RemainingSec() const {
    return static_cast<std::int32_t>(ToSec * static_cast<float>(_remainMilliSec));
}

void PuzzleTimer::UpdateTime(float deltaTime) {
    const std::int32_t elapsed = ToWholeMilliSec(deltaTime);
    _remainMilliSec = std::max(Saturate(static_cast<std::int64_t>(_remainMilliSec) - elapsed), 0);
    _elapsedTimeSinceGameStart = Saturate(static_cast<std::int64_t>(_elapsedTimeSinceGameStart) + elapsed);
}

void PuzzleTimer::AddTime(std::int32_t addSec) {
    // Seconds are added to a negative rest too: -2000 ms plus 30 s leaves 28000 ms.
    _remainMilliSec = Saturate(_remainMilliSec + static_cast<std::int64_t>(addSec) * ToMilliSec);
}

void PuzzleTimer::PenaltyTime(std::int32_t milliSec) {
    _remainMilliSec = Saturate(static_cast<std::int64_t>(_remainMilliSec) - milliSec);
}
