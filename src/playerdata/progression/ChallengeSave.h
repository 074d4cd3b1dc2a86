#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/codec/ArrayRecordFormatter.h"
#include "masterdata/ChallengeMaster.h"

class AchievementSave;
class QuestSave;

// Which total challenges the player has reached and which of those have been received. Their progress
// is never stored: it is read on demand from the achievement counters, the quest record and the player
// level, which the caller passes in. Inside the user save; nothing here saves.
class ChallengeSave {
public:
    // One reached total challenge.
    class ChallengeData {
    public:
        std::int32_t ChallengeId = 0;
        bool Received = false;

        bool operator==(const ChallengeData&) const = default;
    };

    using ChallengeList = std::vector<std::shared_ptr<const ChallengeMaster>>;

    // The total challenges that can be shown and pursued now, in priority order: not received, and
    // either unconditioned or following a challenge that has been received.
    ChallengeList GetAvailableChallenges() const;
    // The current count of a challenge from the counters it is measured by; 0 for the kinds nothing
    // counts.
    static std::int32_t GetProgress(const ChallengeMaster& data, const AchievementSave& achievement,
                                    const QuestSave& quest, std::int32_t playerLevel);
    // Records every available challenge that has reached its target since the last call; their ids.
    std::vector<std::int32_t> CheckChallengeClear(const AchievementSave& achievement, const QuestSave& quest,
                                                  std::int32_t playerLevel);
    bool IsFinished(std::int32_t id) const;
    bool IsReceived(std::int32_t id) const;
    // Nothing for a challenge not reached.
    void SetReceiveReward(std::int32_t id);
    // A reached challenge waits for its claim.
    bool HasFinishedChallenge() const;

    // In the order the challenges were reached, at most one entry per id.
    const std::vector<ChallengeData>& FinishedChallenges() const { return _finishedChallenges; }

private:
    friend class ChallengeSaveFormatter;
    std::vector<ChallengeData> _finishedChallenges;
};

// Saved form: [reached challenges]; a missing or nil list reads as empty.
class ChallengeSaveFormatter final : public engine::codec::ArrayRecordFormatter<ChallengeSave> {
public:
    ChallengeSaveFormatter()
        : ArrayRecordFormatter({engine::codec::Field(&ChallengeSave::_finishedChallenges)}) {}
};

// Saved form: [ChallengeId, Received].
class ChallengeSave_ChallengeDataFormatter final
    : public engine::codec::ArrayRecordFormatter<ChallengeSave::ChallengeData> {
public:
    ChallengeSave_ChallengeDataFormatter()
        : ArrayRecordFormatter({engine::codec::Field(&ChallengeSave::ChallengeData::ChallengeId),
                                engine::codec::Field(&ChallengeSave::ChallengeData::Received)}) {}
};
