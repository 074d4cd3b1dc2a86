#pragma once

#include <cstdint>

#include "puzzle/BoosterInfo.h"
#include "puzzle/PuzzleActiveHint.h"
#include "puzzle/PuzzleFoundEvent.h"

namespace puzzle {

// What the puzzle's HUD shows of a game's events: a booster's state, and a clock that this game does
// not show.
class IPuzzleEventHud {
public:
    virtual void SetBooster(const BoosterInfo& info) = 0;
    virtual void HideTime() = 0;

protected:
    ~IPuzzleEventHud() = default;
};

// What the puzzle view shows of a game's events; PuzzleEventProperty::SubscribeToView binds each of its
// streams to one of these reactions. A reaction returns at once: one that animates starts its own task.
class IPuzzleEventView {
public:
    // penaltyTime: whole seconds the miss cost, 0 for none.
    virtual void MissTap(std::int32_t penaltyTime) = 0;
    virtual void FoundItem(const PuzzleFoundEvent& foundEvent) = 0;
    virtual void UpdateTime(std::int32_t remainingSec) = 0;
    virtual void StartHint(std::int32_t itemId) = 0;
    virtual void StartTutorialHelper(std::int32_t itemId) = 0;
    virtual void FinishHint(std::int32_t itemId) = 0;
    virtual void StartSuggest(const PuzzleActiveHint& suggestion) = 0;
    virtual void UpdateSuggest(float progress) = 0;
    virtual void FinishSuggest(std::int32_t itemId) = 0;
    virtual void ExtendTime(std::int32_t timeSec) = 0;
    virtual void UseLantern(bool active) = 0;
    virtual void PauseView(bool pause) = 0;
    virtual void TimeUp() = 0;
    virtual void ReStart() = 0;
    virtual void Win() = 0;
    // The HUD that takes the booster and clock-hiding events itself; null for a view without one.
    virtual IPuzzleEventHud* UI() const = 0;

protected:
    ~IPuzzleEventView() = default;
};

}  // namespace puzzle
