#pragma once

#include <cstdint>

// The miss streak and its time penalty. A streak is a run of misses each at most 2 s after the one
// before; its 4th miss costs time and starts the next streak, so while the misses go on that fast every
// 3rd further miss costs again. A penalty within 5 s of the previous one costs 5 s more, up to 20 s.
// Times are game time in ms, which stands still outside play.
class MissTapTimer {
public:
    static constexpr std::int32_t PenaltyTimeBase = 5000;
    static constexpr std::int32_t PenaltyTimeAdd = 5000;
    static constexpr std::int32_t PenaltyTimeMax = 20000;
    static constexpr std::int32_t MissTakeConditionInterval = 2000;
    static constexpr std::int32_t MissTakeConditionCount = 3;
    static constexpr std::int32_t MissTakeResetTime = 5000;

    // Counts a miss at game time currentTime; true when it costs a penalty.
    bool CheckMistake(std::int32_t currentTime);
    // The penalty of the last costly miss, in ms.
    std::int32_t PenaltyTime() const;

    std::int32_t ContinuousMistakeCount() const { return _continuousMistakeCount; }
    std::int32_t ContinuousPenaltyCount() const { return _continuousPenaltyCount; }

private:
    std::int32_t _lastMistakeTime = 0;
    std::int32_t _lastPenaltyTime = 0;
    std::int32_t _continuousMistakeCount = 0;
    std::int32_t _continuousPenaltyCount = 0;
};
