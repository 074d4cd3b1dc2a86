#pragma once

#include <cstdint>

#include "playerdata/puzzle/PuzzleModeType.h"

// What the scene change tells a game to play: the stage, the level and background files it is drawn
// from, how many targets it asks for within how many seconds, and the mode its subjects are shown in.
struct PuzzleStageParameter {
    std::int32_t Id = 0;
    std::int32_t LevelId = 0;
    std::int32_t BackGroundId = 0;
    std::int32_t PuzzleTargetCount = 0;
    // Seconds.
    std::int32_t PuzzleLimitTime = 0;
    PuzzleModeType ModeType = PuzzleModeType::Word;
    std::int32_t TutorialPuzzleRule = 0;
    // The first game in the Silhouette or Shadow mode: the mode's introduction opens as play starts.
    bool PuzzleModeTutorial = false;

    // The stage a puzzle scene plays when it was opened without one.
    static PuzzleStageParameter Fallback() {
        return {.Id = 301, .LevelId = 1, .BackGroundId = 1, .PuzzleTargetCount = 10, .PuzzleLimitTime = 300};
    }
};
