#include "puzzle/result/PuzzleResultModel.h"

#include "masterdata/MasterData.h"
#include "playerdata/DroppedItemSave.h"
#include "playerdata/DroppedRubySave.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/AchievementSave.h"

void PuzzleResultModel::Init() {
    _onInit.OnNext(_result);
    _onInit.OnCompleted();
}

void PuzzleResultModel::CountOpenTreasure() {
    UserManager::Instance().UpdateAchievement(AchievementType::OpenTreasure, 0, 0);
    UserManager::Instance().User->Save();
}

void PuzzleResultModel::OpenTreasure(const ItemData& item) {
    if (!_result) return;
    UserSave& user = *UserManager::Instance().User;
    if (item.Type == ItemType::Ruby) {
        const auto& table = Tarka::Setting::MasterData::Instance().Master().SpotStage;
        const auto stage = table ? table->ByID(_result->StageId) : nullptr;
        const int32_t dropGroup = stage ? stage->drop_group_id : 0;
        const int32_t treasureGroup = stage ? stage->treasure_group_id : 0;
        // A game that dropped no rubies queued no record of its clear: one of no rubies carries the
        // treasure, so that its rubies are not lost. A queued record stays as it is.
        user.DroppedRuby->AddDrop(0, dropGroup, _result->ClearedAt);
        user.DroppedRuby->AddTreasure(item.Count, treasureGroup, _result->ClearedAt);
    } else {
        user.DroppedItem->AddItem(item);
    }
    user.Save();
}
