#pragma once

#include <cstdint>

#include "playerdata/puzzle/BoosterType.h"

// One booster's state for its HUD button.
struct BoosterInfo {
    BoosterType Type = BoosterType::Hint;
    // Owned.
    std::int32_t Count = 0;
    // Usable now.
    bool Enable = false;
    // Seconds left of its running effect; 0 for none.
    std::int32_t Time = 0;

    bool operator==(const BoosterInfo&) const = default;
};
