/*
 * Turns the times of misses into streaks and penalties; PenaltyTime reads only the penalty run
 * that CheckMistake keeps.
 */
#include "puzzle/MissTapTimer.h"

#include <algorithm>

bool MissTapTimer::CheckMistake(std::int32_t currentTime) {
    const std::int64_t gap = static_cast<std::int64_t>(currentTime) - _lastMistakeTime;
    _lastMistakeTime = currentTime;
    if (gap > MissTakeConditionInterval) {
        _continuousMistakeCount = 1;
        return false;
    }
    _continuousMistakeCount += 1;
    if (_continuousMistakeCount <= MissTakeConditionCount) return false;

    const std::int64_t sincePenalty = static_cast<std::int64_t>(currentTime) - _lastPenaltyTime;
    _lastPenaltyTime = currentTime;
    // Misses at 10000, 11000, 12000 and 13000 cost 5000 at the last; three more, one second apart,
    // cost 10000 at 16000.
    _continuousPenaltyCount = sincePenalty <= MissTakeResetTime ? _continuousPenaltyCount + 1 : 1;
    _continuousMistakeCount = 1;
    return true;
}

std::int32_t MissTapTimer::PenaltyTime() const {
    if (_continuousPenaltyCount <= 0) return 0;
    // The run's count grows while penalties come fast; capping it first keeps the sum in range.
    const std::int32_t further = std::min(_continuousPenaltyCount - 1, PenaltyTimeMax / PenaltyTimeAdd);
    // A fifth fast penalty has further = 4, and 25000 is cut to 20000.
    return std::min(PenaltyTimeMax, PenaltyTimeBase + further * PenaltyTimeAdd);
}
