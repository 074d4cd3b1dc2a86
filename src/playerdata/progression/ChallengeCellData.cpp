#include "playerdata/progression/ChallengeCellData.h"

#include "app/toolkit/ExtensionMethod.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "playerdata/social/ProfileSave.h"

ChallengeCellData::ChallengeCellData(const ChallengeMaster& row)
    : DataId(row.id), TargetCount(row.target_count) {
    const auto& items = Tarka::Setting::MasterData::Instance().Master().Item;
    Reward = Nimbel::ExtensionMethod::ToItemData(items ? items->ByID(row.reward_item_id) : nullptr,
                                                 row.reward_count);
    const UserSave& user = *UserManager::Instance().User;
    CurrentCount = user.Challenge->IsFinished(row.id)
                       ? TargetCount
                       : ChallengeSave::GetProgress(row, *user.Achievement, *user.Quest, user.Profile->Level);
}

float ChallengeCellData::Progress() const {
    return TargetCount == 0 ? 0.0f : static_cast<float>(CurrentCount) / static_cast<float>(TargetCount);
}

std::string ChallengeCellData::ProgressText() const {
    return std::to_string(CurrentCount) + "/" + std::to_string(TargetCount);
}
