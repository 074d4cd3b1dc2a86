/*
 * Works out which total challenges are open, measures them against the player's counters and
 * records which were reached and received. An entry in _finishedChallenges means reached, and its
 * Received flag means the reward was taken. CheckChallengeClear adds entries and SetReceiveReward
 * sets the flag, which takes the challenge off the available list and opens those that depend on
 * it. Progress is computed from the passed-in saves on each call.
 */
#include "playerdata/progression/ChallengeSave.h"

#include <algorithm>

#include "masterdata/MasterData.h"
#include "playerdata/progression/AchievementSave.h"
#include "playerdata/progression/QuestSave.h"

namespace {

// The pointer leads into the list itself, so it must not be kept across anything that adds an
// entry.
const ChallengeSave::ChallengeData* FindFirst(const std::vector<ChallengeSave::ChallengeData>& list,
                                              std::int32_t id) {
    auto it = std::ranges::find(list, id, &ChallengeSave::ChallengeData::ChallengeId);
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

ChallengeSave::ChallengeList ChallengeSave::GetAvailableChallenges() const {
    const auto& table = Tarka::Setting::MasterData::Instance().Master().Challenge;
    if (!table) return {};
    ChallengeList available;
    for (const auto& row : table->ArrayOrder()) {
        if (row->challenge_interval_type != static_cast<std::int32_t>(ChallengeIntervalType::Total)) continue;
        if (IsReceived(row->id)) continue;
        // The condition is the id of another challenge, with 0 for none. Reaching that challenge
        // is not enough; its reward must have been received.
        if (row->challenge_conditions != 0 && !IsReceived(row->challenge_conditions)) continue;
        available.push_back(row);
    }
    return available;
}

std::int32_t ChallengeSave::GetProgress(const ChallengeMaster& data, const AchievementSave& achievement,
                                        const QuestSave& quest, std::int32_t playerLevel) {
    switch (static_cast<ChallengeType>(data.challenge_type)) {
        case ChallengeType::PuzzleContinuousClear:
            return achievement.PuzzleContinuousClearCount;
        case ChallengeType::UseBooster:
            return achievement.BoosterUseCount.GetCount(data.target_id);
        case ChallengeType::PurchaseBooster:
            return achievement.BoosterPurchaseCount.GetCount(data.target_id);
        case ChallengeType::DoQuest:
            return quest.ClearedQuestCount();
        case ChallengeType::MapPinchOut:
            // Yes-or-no achievements count as 1 or 0, so they can be compared with a target like
            // any other count.
            return achievement.MapPinchOut ? 1 : 0;
        case ChallengeType::UserLevel:
            return playerLevel;
        case ChallengeType::PuzzleClearCount:
            return achievement.PuzzleClearCount.GetSum(data.target_id);
        case ChallengeType::ChangePlayerName:
            return achievement.ChangePlayerName ? 1 : 0;
        case ChallengeType::ChangePlayerIcon:
            return achievement.ChangePlayerIcon ? 1 : 0;
        case ChallengeType::DecoEdit:
            return achievement.DecoEdit ? 1 : 0;
        case ChallengeType::DecoPlacement:
            return achievement.DecoPlacementCount;
        case ChallengeType::CollectionRegistration:
            return achievement.FoundPuzzleItem.GetSum();
        case ChallengeType::TreasureOpen:
            return achievement.OpenTreasure;
        case ChallengeType::TrunkOpen:
            return achievement.OpenTrunk.GetCount(1);  // the player's own trunk only
        // A type not handled above, such as the daily ones, stays at 0 and so below any positive
        // target.
        default:
            return 0;
    }
}

std::vector<std::int32_t> ChallengeSave::CheckChallengeClear(const AchievementSave& achievement,
                                                             const QuestSave& quest,
                                                             std::int32_t playerLevel) {
    std::vector<std::int32_t> reached;
    // The list is a separate copy, so adding entries inside the loop does not disturb it. New
    // entries are not yet received, so no follow-up challenge opens during this pass.
    for (const auto& row : GetAvailableChallenges()) {
        // A reached challenge stays available until its reward is received; without this test each
        // call would add and report it again.
        if (IsFinished(row->id)) continue;
        if (GetProgress(*row, achievement, quest, playerLevel) < row->target_count) continue;
        reached.push_back(row->id);
        _finishedChallenges.push_back({row->id, false});
    }
    return reached;
}

bool ChallengeSave::IsFinished(std::int32_t id) const {
    return FindFirst(_finishedChallenges, id) != nullptr;
}

bool ChallengeSave::IsReceived(std::int32_t id) const {
    const ChallengeData* entry = FindFirst(_finishedChallenges, id);
    return entry && entry->Received;
}

void ChallengeSave::SetReceiveReward(std::int32_t id) {
    // An id without an entry is ignored, so a reward cannot be marked as received before the
    // challenge was recorded as reached.
    auto it = std::ranges::find(_finishedChallenges, id, &ChallengeData::ChallengeId);
    if (it != _finishedChallenges.end()) it->Received = true;
}

bool ChallengeSave::HasFinishedChallenge() const {
    return std::ranges::any_of(_finishedChallenges,
                               [](const ChallengeData& entry) { return !entry.Received; });
}
