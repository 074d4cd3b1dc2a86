/*
 * Draws the daily and weekly challenge sets, counts events into their slots and works out when
 * each set is next due. A refresh redraws a due set and stamps it with today's midnight, and the
 * renewal dates are derived from that stamp. The Update methods hand a gain rule to Count, which
 * adds to the matching slots and copies newly finished ones into queues for ClearFinishedChallenge
 * to empty. Receiving a reward is a separate flag on the slot itself, so emptying the queues does
 * not touch it.
 */
#include "playerdata/progression/ChallengeDailySave.h"

#include <algorithm>
#include <utility>

#include "app/time/DateUtil.h"
#include "engine/platform/Random.h"
#include "masterdata/MasterData.h"
#include "playerdata/puzzle/SpotSave.h"
#include "store/SaturatingCount.h"

using engine::codec::Field;
using Nimbel::DateTime;
using Nimbel::DateUtil;

namespace {

std::shared_ptr<const ChallengeMaster> ChallengeRow(std::int32_t id) {
    const auto& table = Tarka::Setting::MasterData::Instance().Master().Challenge;
    return table ? table->ByID(id) : nullptr;
}

bool IsInterval(const ChallengeMaster& row, ChallengeIntervalType type) {
    return row.challenge_interval_type == static_cast<std::int32_t>(type);
}

// True just once per slot: Count sets the finished flag right after, and the first test then keeps
// the slot from being queued again. A slot whose row is gone never completes.
bool CheckChallengeCompleted(const ChallengeDailyProgress& slot) {
    if (slot.Finished()) return false;
    const auto row = ChallengeRow(slot.SourceId());
    return row && slot.Progress() >= row->target_count;
}

// The owned spots that are open every day, shuffled, at most one per slot of a set.
std::vector<std::int32_t> SelectValidSpots(const SpotSave& spot) {
    const auto& table = Tarka::Setting::MasterData::Instance().Master().Spot;
    std::vector<std::int32_t> spots;
    for (const auto& [spotId, progress] : spot.AllProgress()) {
        const auto row = table ? table->ByID(spotId) : nullptr;
        if (row && row->open_day == 1) spots.push_back(spotId);
    }
    // Shuffles from the back: each pass swaps the last open position with a random one at or
    // before it. This relies on Range leaving out its upper bound; with i = 3, j has to be 0, 1 or
    // 2.
    for (std::size_t i = spots.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(i)));
        std::swap(spots[i - 1], spots[j]);
    }
    if (spots.size() > static_cast<std::size_t>(ChallengeDailySave::ChallengeCount))
        spots.resize(ChallengeDailySave::ChallengeCount);
    return spots;
}

DateTime Today() {
    return DateUtil::DateFromUnixTime(DateUtil::UnixTimeNow()).Date();
}

// Negative once the moment has passed. A record that was never drawn has stamp 0, so its renewal
// lies in 1970 and the result is a very large negative number.
std::int32_t SecondsUntil(const DateTime& moment) {
    return static_cast<std::int32_t>(DateUtil::UnixTimeFromDate(moment) - DateUtil::UnixTimeNow());
}

}  // namespace

std::shared_ptr<const ChallengeMaster> ChallengeDailyProgress::SourceData() const {
    const auto& table = Tarka::Setting::MasterData::Instance().Master().Challenge;
    if (!table) return nullptr;
    // Stricter than ChallengeRow: the id must match and the row must still be daily or weekly, so
    // a row that has become a total challenge gives null here.
    for (const auto& row : table->Array()) {
        if (row->id == _sourceId && (IsInterval(*row, ChallengeIntervalType::Daily) ||
                                     IsInterval(*row, ChallengeIntervalType::Weekly)))
            return row;
    }
    return nullptr;
}

bool ChallengeDailyProgress::IsWeeklyChallenge() const {
    const auto row = SourceData();
    return row && IsInterval(*row, ChallengeIntervalType::Weekly);
}

bool ChallengeDailySave::RefreshChallengeIfNeeded(const SpotSave& spot) {
    const DateTime today = Today();
    const std::int64_t daily = _dailyUpdatedAt;
    const std::int64_t weekly = _weeklyUpdatedAt;
    // Both sides are midnights, so whole days are compared. Stamp 0 makes a new record due at
    // once, and several missed days lead to a single draw.
    if (today.Ticks() >= NextDailyUpdatedAt().Ticks()) {
        RefreshChallengeDaily(spot, ChallengeIntervalType::Daily);
        _dailyUpdatedAt = DateUtil::UnixTimeFromDate(today);
    }
    if (today.Ticks() >= NextWeeklyUpdatedAt().Ticks()) {
        RefreshChallengeDaily(spot, ChallengeIntervalType::Weekly);
        _weeklyUpdatedAt = DateUtil::UnixTimeFromDate(today);
    }
    // A draw moves its stamp forward by at least a day, so a changed stamp is enough to show that
    // a set was drawn.
    return _dailyUpdatedAt != daily || _weeklyUpdatedAt != weekly;
}

void ChallengeDailySave::RefreshChallengeDaily(const SpotSave& spot, ChallengeIntervalType type) {
    std::vector<ChallengeDailyProgress>& slots =
        type == ChallengeIntervalType::Daily ? _dailyProgress : _weeklyProgress;
    // Shuffled anew for each set, so the daily and the weekly set may ask for the same spot.
    const std::vector<std::int32_t> validSpots = SelectValidSpots(spot);
    std::size_t nextSpot = 0;
    // Just the set is emptied. Copies of its finished slots stay queued until
    // ClearFinishedChallenge.
    slots.clear();
    std::vector<std::int32_t> avoid;
    const auto& table = Tarka::Setting::MasterData::Instance().Master().Challenge;
    if (!table) return;
    // Two slots from draw group 0, then one from group 1.
    for (const std::int32_t group : {0, 0, 1}) {
        // Rebuilt for each pick so that rows already taken drop out: if group 0 has rows 1, 2 and
        // 3 and the first pick is 2, the second chooses between 1 and 3.
        std::vector<std::shared_ptr<const ChallengeMaster>> candidates;
        for (const auto& row : table->Array()) {
            if (IsInterval(*row, type) && row->challenge_group == group &&
                std::ranges::find(avoid, row->id) == avoid.end())
                candidates.push_back(row);
        }
        // A group that has run out of rows leaves the set one slot shorter instead of ending the
        // draw.
        if (candidates.empty()) continue;
        const auto& row = candidates[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<std::int32_t>(candidates.size())))];
        std::int32_t extraId = 0;
        if (row->challenge_type == static_cast<std::int32_t>(ChallengeType::DailyPuzzleClear)) {
            // Each puzzle-clear slot is about another everyday spot; without one left there is no slot.
            if (nextSpot >= validSpots.size()) continue;
            extraId = validSpots[nextSpot++];
        }
        // The index is the size before the append, so indices run from 0 without gaps even when a
        // pick was skipped. SetCompleteChallengeDaily finds the slot by this number.
        slots.emplace_back(row->id, extraId, static_cast<std::int32_t>(slots.size()));
        avoid.push_back(row->id);
    }
}

// The gain rule receives both the row and the slot, because some events are matched against the
// row's target_id and puzzle clears against the slot's own spot.
template <class Gain>
void ChallengeDailySave::Count(ChallengeType type, Gain gain) {
    auto countIn = [&](std::vector<ChallengeDailyProgress>& slots,
                       std::vector<ChallengeDailyProgress>& finished) {
        for (ChallengeDailyProgress& slot : slots) {
            const auto row = ChallengeRow(slot._sourceId);
            // A finished slot stops counting, so its progress stays at the value that finished it.
            // The addition stops at the ends of the integer range instead of wrapping.
            if (row && !slot._finished && row->challenge_type == static_cast<std::int32_t>(type))
                slot._progress = store::SaturatingAdd(slot._progress, gain(*row, slot));
            // Tested for every slot, whatever its type, so a slot loaded with its target already
            // met is finished by the next event of any kind.
            if (CheckChallengeCompleted(slot)) {
                // Set before the copy is made, so that the queued copy also reads as finished.
                slot._finished = true;
                finished.push_back(slot);
            }
        }
    };
    countIn(_dailyProgress, _finishedDaily);
    countIn(_weeklyProgress, _finishedWeekly);
}

void ChallengeDailySave::UpdatePuzzleClear(std::int32_t spotId) {
    Count(ChallengeType::DailyPuzzleClear, [&](const ChallengeMaster&, const ChallengeDailyProgress& slot) {
        return spotId == slot.ExtraId() ? 1 : 0;
    });
}

void ChallengeDailySave::UpdateRemainTime(std::int32_t remainTimeSec) {
    Count(ChallengeType::DailyRemainClearTime,
          [&](const ChallengeMaster& row, const ChallengeDailyProgress&) {
              // Here target_id is a lower limit in seconds, not an id to match: with 30, a clear
              // with 30 seconds left counts and one with 29 does not.
              return remainTimeSec >= row.target_id ? 1 : 0;
          });
}

void ChallengeDailySave::UpdateGetExp(std::int32_t exp) {
    // The gain is the amount itself, so a slot can overshoot: 90 plus 15 gives 105 for a target of
    // 100.
    Count(ChallengeType::DailyGainXp,
          [&](const ChallengeMaster&, const ChallengeDailyProgress&) { return exp; });
}

void ChallengeDailySave::UpdateUseBooster(std::int32_t boosterType) {
    Count(ChallengeType::DailyUseBooster, [&](const ChallengeMaster& row, const ChallengeDailyProgress&) {
        return boosterType == row.target_id ? 1 : 0;
    });
}

void ChallengeDailySave::UpdateOpenTreasure() {
    Count(ChallengeType::DailyTreasureOpen,
          [](const ChallengeMaster&, const ChallengeDailyProgress&) { return 1; });
}

// Own and friends' trunks alike.
void ChallengeDailySave::UpdateOpenTrunk() {
    Count(ChallengeType::DailyTrunkOpen,
          [](const ChallengeMaster&, const ChallengeDailyProgress&) { return 1; });
}

void ChallengeDailySave::SetCompleteChallengeDaily(ChallengeIntervalType type, std::int32_t index) {
    std::vector<ChallengeDailyProgress>* slots = type == ChallengeIntervalType::Daily    ? &_dailyProgress
                                                 : type == ChallengeIntervalType::Weekly ? &_weeklyProgress
                                                                                         : nullptr;
    if (!slots) return;
    // Searches by the stored index, and an unknown index changes nothing. Whether the target was
    // reached is not tested here, so the caller has to have settled that.
    auto it = std::ranges::find(*slots, index, &ChallengeDailyProgress::Index);
    if (it != slots->end()) it->_received = true;
}

bool ChallengeDailySave::HasFinishedDaily() const {
    return std::ranges::any_of(_dailyProgress,
                               [](const auto& slot) { return slot._finished && !slot._received; });
}

bool ChallengeDailySave::HasFinishedWeekly() const {
    return std::ranges::any_of(_weeklyProgress,
                               [](const auto& slot) { return slot._finished && !slot._received; });
}

void ChallengeDailySave::ClearFinishedChallenge() {
    _finishedDaily.clear();
    _finishedWeekly.clear();
}

DateTime ChallengeDailySave::NextDailyUpdatedAt() const {
    return DateUtil::DateFromUnixTime(_dailyUpdatedAt).Date().AddDays(1);
}

DateTime ChallengeDailySave::NextWeeklyUpdatedAt() const {
    // Days from the draw's weekday (Sunday first) to the Monday after it.
    static constexpr std::int32_t daysToMonday[] = {1, 7, 6, 5, 4, 3, 2};
    const DateTime day = DateUtil::DateFromUnixTime(_weeklyUpdatedAt).Date();
    // Friday has index 5 and adds 3 days, so a draw on 5 January 2024 renews on the 8th. Monday
    // adds 7 and not 0; otherwise a set drawn on a Monday would be due again at once.
    return day.AddDays(daysToMonday[day.DayOfWeek()]);
}

std::int32_t ChallengeDailySave::RemainSecToNextUpdateDaily() const {
    return SecondsUntil(NextDailyUpdatedAt());
}

std::int32_t ChallengeDailySave::RemainSecToNextUpdateWeekly() const {
    return SecondsUntil(NextWeeklyUpdatedAt());
}

// The order given here is the order in the saved array, so moving a field would misread existing
// saves. The finished queues are left out and do not survive a reload.
ChallengeDailySaveFormatter::ChallengeDailySaveFormatter()
    : ArrayRecordFormatter(
          {Field(&ChallengeDailySave::_dailyProgress), Field(&ChallengeDailySave::_dailyUpdatedAt),
           Field(&ChallengeDailySave::_weeklyProgress), Field(&ChallengeDailySave::_weeklyUpdatedAt)}) {}

// These positions are fixed by existing saves as well. Because the finished flag is saved, a slot
// that finished earlier is not queued a second time after loading.
ChallengeDailyProgressFormatter::ChallengeDailyProgressFormatter()
    : ArrayRecordFormatter(
          {Field(&ChallengeDailyProgress::_sourceId), Field(&ChallengeDailyProgress::_extraId),
           Field(&ChallengeDailyProgress::_progress), Field(&ChallengeDailyProgress::_index),
           Field(&ChallengeDailyProgress::_finished), Field(&ChallengeDailyProgress::_received)}) {}

ChallengeDailyRewardFormatter::ChallengeDailyRewardFormatter()
    : ArrayRecordFormatter({Field(&ChallengeDailyReward::ItemId), Field(&ChallengeDailyReward::ChallengeId),
                            Field(&ChallengeDailyReward::ExtraId)}) {}
