#pragma once

#include <cstdint>
#include <vector>

#include "store/ItemData.h"

// Tells the town's drop animation which items arrive and from where. Not stored. An event with no flag
// set has no particular origin.
class DroppedItemEvent {
public:
    // Won in a puzzle at the location TargetId.
    bool IsSpotReward = false;
    // From the town's trunk.
    bool IsTrunkReward = false;
    // Paid out by the production decoration TargetId.
    bool IsProductionReward = false;
    // A location id or a production id, as the flags say.
    std::int32_t TargetId = 0;
    // In the order they are shown.
    std::vector<ItemData> ItemList;
};
