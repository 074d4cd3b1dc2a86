#pragma once

#include <cstdint>
#include <string>

#include "masterdata/ChallengeMaster.h"
#include "store/ItemData.h"

class ChallengeDailyProgress;

// One challenge as the challenge list shows it: its title, reward and how far the player has come, and,
// for a daily or weekly slot, the time left until its set is renewed (taken when the row is built).
class ChallengeCellData {
public:
    // A total challenge of the loaded user. A challenge that has been reached shows its target as the
    // count, whatever the counters say now.
    explicit ChallengeCellData(const ChallengeMaster& row);
    // A daily or weekly slot and its row; the count is the slot's, which may pass the target.
    ChallengeCellData(const ChallengeMaster& row, const ChallengeDailyProgress& slot);

    std::int32_t DataId = 0;
    // The slot's place in its set; 0 for a total challenge.
    std::int32_t DataIndex = 0;
    ItemData Reward;
    std::int32_t TargetCount = 0;
    std::int32_t CurrentCount = 0;
    std::string Description;
    // The row id of a total challenge, whose hint it shows; 0 otherwise.
    std::int32_t HintId = 0;
    // The list's sort key: the priority of a total challenge, the draw group of a slot.
    std::int32_t Order = 0;
    // A slot's reward has been received; never for a total challenge, which then leaves the list.
    bool Completed = false;
    ChallengeIntervalType IntervalType = ChallengeIntervalType::Total;
    bool IsBeginnerChallenge = false;
    // Seconds until the slot's set is renewed; 0 for a total challenge.
    std::int64_t RemainTime = 0;

    // CurrentCount / TargetCount; 0 for a challenge without a target.
    float Progress() const;
    // "current/target".
    std::string ProgressText() const;
    bool IsClear() const { return CurrentCount >= TargetCount; }

private:
    void FromRow(const ChallengeMaster& row);
};
