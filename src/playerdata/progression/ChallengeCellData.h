#pragma once

#include <cstdint>
#include <string>

#include "masterdata/ChallengeMaster.h"
#include "store/ItemData.h"

// One total challenge as a list shows it: its reward and how far the player has come. A challenge that
// has been reached shows its target as the count, whatever the counters say now.
class ChallengeCellData {
public:
    // The progress of the loaded user.
    explicit ChallengeCellData(const ChallengeMaster& row);

    std::int32_t DataId = 0;
    ItemData Reward;
    std::int32_t TargetCount = 0;
    std::int32_t CurrentCount = 0;

    // CurrentCount / TargetCount; 0 for a challenge without a target.
    float Progress() const;
    // "current/target".
    std::string ProgressText() const;
};
