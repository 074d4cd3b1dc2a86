#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/time/DateTime.h"
#include "engine/codec/ArrayRecordFormatter.h"
#include "masterdata/ChallengeMaster.h"

class SpotSave;

// One slot of the daily or weekly challenge set: a challenge row, the spot it is about (a daily puzzle
// clear), its count, its place in the set, and whether it reached its target and was received.
class ChallengeDailyProgress {
public:
    ChallengeDailyProgress() = default;
    ChallengeDailyProgress(std::int32_t sourceId, std::int32_t extraId, std::int32_t index)
        : _sourceId(sourceId), _extraId(extraId), _index(index) {}

    std::int32_t SourceId() const { return _sourceId; }
    std::int32_t ExtraId() const { return _extraId; }
    std::int32_t Progress() const { return _progress; }
    void SetProgress(std::int32_t progress) { _progress = progress; }
    std::int32_t Index() const { return _index; }
    bool Finished() const { return _finished; }
    // The reward has been received.
    bool Completed() const { return _received; }
    void SetCompleted(bool received) { _received = received; }
    // The daily or weekly row of the slot's challenge; none when the master data no longer has it.
    std::shared_ptr<const ChallengeMaster> SourceData() const;
    bool IsWeeklyChallenge() const;

    bool operator==(const ChallengeDailyProgress&) const = default;

private:
    friend class ChallengeDailySave;
    friend class ChallengeDailyProgressFormatter;

    std::int32_t _sourceId = 0;
    std::int32_t _extraId = 0;
    std::int32_t _progress = 0;
    std::int32_t _index = 0;
    bool _finished = false;
    bool _received = false;
};

// Known to the saved form but stored nowhere and used by nothing.
class ChallengeDailyReward {
public:
    std::int32_t ItemId = 0;
    std::int32_t ChallengeId = 0;
    std::int32_t ExtraId = 0;
};

// The daily and the weekly challenge sets, each of up to three slots drawn from the challenge rows and
// renewed once the device's local calendar passes its renewal date: the daily set at the next local
// midnight, the weekly set on the next Monday. Each slot counts its own progress from the events the
// achievement dispatcher feeds in. Inside the user save; nothing here saves.
class ChallengeDailySave {
public:
    static constexpr std::int32_t ChallengeCount = 3;

    // Draws the daily, then the weekly set anew when due; true when either was drawn. `spot` gives the
    // everyday spots that daily puzzle-clear slots are about.
    bool RefreshChallengeIfNeeded(const SpotSave& spot);

    // Count one event in every slot of both sets.
    void UpdatePuzzleClear(std::int32_t spotId);
    void UpdateRemainTime(std::int32_t remainTimeSec);
    void UpdateGetExp(std::int32_t exp);
    void UpdateUseBooster(std::int32_t boosterType);
    void UpdateOpenTreasure();
    void UpdateOpenTrunk();

    // Marks the slot of that index in the daily or weekly set as received; other types do nothing.
    void SetCompleteChallengeDaily(ChallengeIntervalType type, std::int32_t index);
    // Some slot of the set reached its target and was not received.
    bool HasFinishedDaily() const;
    bool HasFinishedWeekly() const;
    // Empties the queues of slots finished since the last notice pass.
    void ClearFinishedChallenge();

    // Local midnight after the day of the last daily draw; the Monday after the day of the last weekly draw.
    Nimbel::DateTime NextDailyUpdatedAt() const;
    Nimbel::DateTime NextWeeklyUpdatedAt() const;
    // Whole seconds from now to the renewal; negative when overdue.
    std::int32_t RemainSecToNextUpdateDaily() const;
    std::int32_t RemainSecToNextUpdateWeekly() const;

    const std::vector<ChallengeDailyProgress>& DailyProgresses() const { return _dailyProgress; }
    const std::vector<ChallengeDailyProgress>& WeeklyProgresses() const { return _weeklyProgress; }
    // Copies of the slots that reached their target since the last ClearFinishedChallenge.
    const std::vector<ChallengeDailyProgress>& FinishedDaily() const { return _finishedDaily; }
    const std::vector<ChallengeDailyProgress>& FinishedWeekly() const { return _finishedWeekly; }
    std::int64_t DailyUpdatedAt() const { return _dailyUpdatedAt; }
    std::int64_t WeeklyUpdatedAt() const { return _weeklyUpdatedAt; }

private:
    friend class ChallengeDailySaveFormatter;

    // Applies `gain(row)` to every slot of both sets whose row is of `type` and that is not finished yet,
    // then queues the slots that reached their target.
    template <class Gain>
    void Count(ChallengeType type, Gain gain);
    void RefreshChallengeDaily(const SpotSave& spot, ChallengeIntervalType type);

    std::vector<ChallengeDailyProgress> _dailyProgress;
    std::int64_t _dailyUpdatedAt = 0;
    std::vector<ChallengeDailyProgress> _weeklyProgress;
    std::int64_t _weeklyUpdatedAt = 0;
    std::vector<ChallengeDailyProgress> _finishedDaily;
    std::vector<ChallengeDailyProgress> _finishedWeekly;
};

// Saved form: [daily slots, daily stamp, weekly slots, weekly stamp]; a missing or nil set reads as empty.
class ChallengeDailySaveFormatter final : public engine::codec::ArrayRecordFormatter<ChallengeDailySave> {
public:
    ChallengeDailySaveFormatter();
};

// Saved form: [source id, extra id, progress, index, finished, received].
class ChallengeDailyProgressFormatter final
    : public engine::codec::ArrayRecordFormatter<ChallengeDailyProgress> {
public:
    ChallengeDailyProgressFormatter();
};

// Saved form: [ItemId, ChallengeId, ExtraId].
class ChallengeDailyRewardFormatter final : public engine::codec::ArrayRecordFormatter<ChallengeDailyReward> {
public:
    ChallengeDailyRewardFormatter();
};
