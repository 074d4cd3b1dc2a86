#pragma once

#include <cstdint>
#include <memory>

#include "masterdata/LocationSkinMaster.h"

// One look of a location: its own picture (the default) or one of its skins.
class LocationSkinCellData {
public:
    // Null for the default look.
    std::shared_ptr<const LocationSkinMaster> Master;
    std::int32_t LocationId = 0;
    bool IsDefault = false;
    // The location's current look.
    bool IsSelected = false;

    // The value the town layout keeps for the location: 0 for the default look.
    std::int32_t SkinId() const { return IsDefault || !Master ? 0 : Master->id; }
};
