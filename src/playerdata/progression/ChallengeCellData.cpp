/*
 * Turns a challenge's master row and the player's state into the values a list entry shows. Both
 * constructors start with FromRow, which sets the fields that depend on the row and the renewal
 * clock, and then add what differs: one takes the count from the lifetime counters, the other from
 * a drawn slot. A user must be loaded for either, since FromRow dereferences it too.
 */
#include "playerdata/progression/ChallengeCellData.h"

#include "app/text/Word.h"
#include "app/toolkit/ExtensionMethod.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/ChallengeDailySave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "playerdata/social/ProfileSave.h"

ChallengeCellData::ChallengeCellData(const ChallengeMaster& row) {
    FromRow(row);
    const UserSave& user = *UserManager::Instance().User;
    CurrentCount = user.Challenge->IsFinished(row.id)
                       ? TargetCount
                       : ChallengeSave::GetProgress(row, *user.Achievement, *user.Quest, user.Profile->Level);
    Description = Word::ChallengeTitle(row.id);
    HintId = row.id;
    Order = row.priority;
}

ChallengeCellData::ChallengeCellData(const ChallengeMaster& row, const ChallengeDailyProgress& slot) {
    FromRow(row);
    DataIndex = slot.Index();
    CurrentCount = slot.Progress();
    Description = Word::ChallengeDailyTitle(row.id, slot.ExtraId(), row.target_count, row.target_id);
    Order = row.challenge_group;
    Completed = slot.Completed();
}

void ChallengeCellData::FromRow(const ChallengeMaster& row) {
    DataId = row.id;
    TargetCount = row.target_count;
    const auto& items = Tarka::Setting::MasterData::Instance().Master().Item;
    Reward = Nimbel::ExtensionMethod::ToItemData(items ? items->ByID(row.reward_item_id) : nullptr,
                                                 row.reward_count);
    IntervalType = static_cast<ChallengeIntervalType>(row.challenge_interval_type);
    IsBeginnerChallenge = row.beginner > 0;
    const ChallengeDailySave& sets = *UserManager::Instance().User->ChallengeDaily;
    // A total challenge matches neither test and keeps the initial 0; a set that is overdue gives
    // a negative time.
    if (IntervalType == ChallengeIntervalType::Daily) RemainTime = sets.RemainSecToNextUpdateDaily();
    if (IntervalType == ChallengeIntervalType::Weekly) RemainTime = sets.RemainSecToNextUpdateWeekly();
}

float ChallengeCellData::Progress() const {
    // The zero test avoids a division by zero. The ratio is not clamped, so 105 of 100 gives 1.05.
    return TargetCount == 0 ? 0.0f : static_cast<float>(CurrentCount) / static_cast<float>(TargetCount);
}

std::string ChallengeCellData::ProgressText() const {
    return std::to_string(CurrentCount) + "/" + std::to_string(TargetCount);
}
