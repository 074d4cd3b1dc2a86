#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/ServiceSlot.h"
#include "store/ItemData.h"

// What the progression's screens reach above their folder, each through a slot that the higher folder
// fills in its registration.

// The spot rules of the puzzle.
class ISpotDrops {
public:
    virtual ~ISpotDrops() = default;
    // The item that a spot's rise from one level to another starts to drop, count 1; none when its drops
    // stay the same or either level has no stage.
    virtual std::optional<ItemData> GetNewDropItem(std::int32_t spotId, std::int32_t beforeLevel,
                                                   std::int32_t afterLevel) = 0;
};

class ProgressionServices {
public:
    // The puzzle's; empty, a spot's level-up shows no new drop.
    static engine::ServiceSlot<ISpotDrops> SpotDrops;

    static engine::ServiceSlots& Slots();
};
