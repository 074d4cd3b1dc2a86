/*
 * Runs one clock through delay and duration and derives every answer from it.
 */
#include "puzzle/PuzzleActiveHint.h"

#include <algorithm>
#include <limits>

namespace {

// Adding in 64 bits and clamping makes a clock at the limit stay there instead of wrapping to a
// negative time.
std::int32_t SaturatedSum(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void PuzzleActiveHint::Update(std::int32_t elapsed) {
    _elapsed = SaturatedSum(_elapsed, elapsed);
}

void PuzzleActiveHint::Finish() {
    _elapsed = SaturatedSum(_time, _delayTime);
}

bool PuzzleActiveHint::IsFinished() const {
    return _elapsed >= SaturatedSum(_time, _delayTime);
}

std::int32_t PuzzleActiveHint::ElapsedTime() const {
    // With a delay of 1100, a clock of 1000 gives 0 and one of 2600 gives 1500.
    return std::max(0, SaturatedSum(_elapsed, -_delayTime));
}

std::int32_t PuzzleActiveHint::RemainingTime() const {
    // This goes below zero once the clock has run past the end.
    return SaturatedSum(_time, -ElapsedTime());
}

float PuzzleActiveHint::Progress() const {
    // A zero duration would divide by zero; such an effect is over as soon as its delay is.
    if (_time <= 0) return IsDelayTime() ? 0.0f : 1.0f;
    return static_cast<float>(ElapsedTime()) / static_cast<float>(_time);
}
