#pragma once

#include "playerdata/app/TransitionParameter.h"
#include "playerdata/puzzle/PuzzleModeType.h"

// The stage a puzzle scene plays when the scene change passed none.
inline TransitionParameter::Stage FallbackStage() {
    return {.Id = 301,
            .LevelId = 1,
            .BackGroundId = 1,
            .PuzzleTargetCount = 10,
            .PuzzleLimitTime = 300,
            .ModeType = PuzzleModeType::Word};
}
