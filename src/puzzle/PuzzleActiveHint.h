#pragma once

#include <cstdint>

// A running hint, tutorial helper glow or suggestion: the item it points at and its timing in ms. The
// effect counts only after its delay; it is finished once its delay and duration have passed.
class PuzzleActiveHint {
public:
    PuzzleActiveHint(std::int32_t id, std::int32_t subjectIndex, std::int32_t time, std::int32_t delayTime)
        : _id(id), _index(subjectIndex), _time(time), _delayTime(delayTime) {}

    std::int32_t Id() const { return _id; }
    // The item's subject slot when the effect started.
    std::int32_t Index() const { return _index; }

    void Update(std::int32_t elapsed);
    void Finish();
    bool IsFinished() const;
    bool IsDelayTime() const { return _elapsed < _delayTime; }
    std::int32_t ElapsedTime() const;
    std::int32_t RemainingTime() const;
    // From 0 at the end of the delay to 1 at the end; an effect without duration jumps from 0 to 1.
    float Progress() const;
    float DelayTimeSec() const { return static_cast<float>(_delayTime) / 1000.0f; }

private:
    std::int32_t _id;
    std::int32_t _index;
    std::int32_t _time;
    std::int32_t _delayTime;
    std::int32_t _elapsed = 0;
};
