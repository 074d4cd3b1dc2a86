#pragma once

#include <cstdint>

// The game clock in whole milliseconds: the time left, the play time counted so far, and the wait that
// follows a win. It moves only when the model advances it, which it does only in play.
class PuzzleTimer {
public:
    static constexpr std::int32_t ToMilliSec = 1000;
    static constexpr float ToSec = 1.0f / ToMilliSec;

    void Init(std::int32_t timeSec);
    // Whole seconds left, truncated toward zero: 999 ms read as 0.
    std::int32_t RemainingSec() const;
    std::int32_t RemainingMilliSec() const { return _remainMilliSec; }
    // Takes the frame's whole milliseconds (truncated) off the time left, never below 0, and counts them
    // as play. A delta that is not finite or not positive counts as none.
    void UpdateTime(float deltaTime);
    void AddTime(std::int32_t addSec);
    // Taken off at once, without a floor: the next UpdateTime floors the time at 0.
    void PenaltyTime(std::int32_t milliSec);
    std::int32_t ElapsedTimeSinceGameStart() const { return _elapsedTimeSinceGameStart; }

    void SetWaitTime(float seconds) { _waitTimer = seconds; }
    void UpdateWait(float deltaTime) { _waitTimer -= deltaTime; }
    bool IsWaiting() const { return _waitTimer > 0; }
    float WaitTime() const { return _waitTimer; }

    // The whole milliseconds of a frame's delta, truncated; 0 for a delta that is not finite or not
    // positive, and capped at a day.
    static std::int32_t ToWholeMilliSec(float deltaTime);

private:
    std::int32_t _remainMilliSec = 0;
    std::int32_t _elapsedTimeSinceGameStart = 0;
    float _waitTimer = 0;
};
