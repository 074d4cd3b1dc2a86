#pragma once

#include <cstdint>
#include <optional>

#include "store/ItemData.h"

class SpotSave;

// Questions that join the spot, stage and drop tables with the player's spot record. Each call scans the
// tables it needs in file order and changes nothing. The forms that take a record read that one; the
// others read the loaded user's.
class SpotUtil {
public:
    SpotUtil() = delete;

    // A spot of the location is still marked new.
    static bool HasNewSpotInLocation(const SpotSave& spots, std::int32_t locationId);
    // The spot of the first stage, in stage order, that drops the item and that the player has reached;
    // 0 when none.
    static std::int32_t GetDropSpotIdByItemId(const SpotSave& spots, std::int32_t itemId);
    // The spot's location when releasing the spot opens it (no spot of it owned yet), else 0; also 0 for
    // a spot without a row.
    static std::int32_t GetReleasedLocationBySpotId(const SpotSave& spots, std::int32_t releasedSpotId);
    // The first item that the level-up's drop group adds to those of the level before, count 1; none
    // when the group stays, adds nothing, or either level has no stage.
    static std::optional<ItemData> GetNewDropItem(std::int32_t spotId, std::int32_t beforeLevel,
                                                  std::int32_t afterLevel);

    static bool HasNewSpotInLocation(std::int32_t locationId);
    static std::int32_t GetDropSpotIdByItemId(std::int32_t itemId);
    static std::int32_t GetReleasedLocationBySpotId(std::int32_t releasedSpotId);
};
