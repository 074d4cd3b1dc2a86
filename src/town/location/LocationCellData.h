#pragma once

#include <cstdint>
#include <vector>

#include "playerdata/puzzle/PuzzleModeType.h"
#include "store/ItemData.h"

// One spot of the location window's list. A locked spot (not yet released) carries only its id.
class LocationCellData {
public:
    std::int32_t SpotId = 0;
    // The stage row of the spot at the player's level; 0 when there is none, and such a cell is not entered.
    std::int32_t StageId = 0;
    // The player's level of the spot; 0 while the spot is locked.
    std::int32_t StageLevel = 0;
    std::int32_t PlayCount = 0;
    // The plays the next level asks for; 0 at the highest level.
    std::int32_t PlayCountMax = 0;
    // Up to 5 items of the stage's drops.
    std::vector<ItemData> RewardList;
    std::int32_t RequiredHeart = 0;
    PuzzleModeType ModeType{};
    bool IsNewLocation = false;
    std::int32_t ResourceId = 0;

    bool IsLocked() const { return StageLevel <= 0; }
    bool CanEnter() const { return !IsLocked() && StageId != 0; }
};
