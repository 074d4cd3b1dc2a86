/*
 * Turns a resident's saved friendship record and the reward table into one state for display. Init
 * looks up the record by the id held at that moment and publishes the state once, so the id has to
 * be set before. StateOf and Cells need no model instance.
 */
#include "progression/friendship/CharacterRewardModel.h"

#include <algorithm>

#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"

void CharacterRewardModel::Init() {
    UserSave& user = *UserManager::Instance().User;
    _state.OnNext(StateOf(user.Character->GetCharacter(_characterId)));
}

CharacterRewardState CharacterRewardModel::StateOf(const CharacterSaveData& resident) {
    CharacterRewardState state;
    state.CharacterId = resident.CharacterId();
    state.LevelText = std::to_string(resident.FriendshipLevel());
    // With no row for the next level there is nothing to count toward.
    if (resident.IsMaxFriendshipLevel()) {
        state.ProgressText = "MAX";
        state.ProgressRate = 1;
    } else {
        const int32_t current = resident.GetCurrentPresentCount();
        const int32_t required = resident.GetRequiredCountToNext();
        state.ProgressText = std::to_string(current) + "/" + std::to_string(required);
        // The cast keeps the fraction: 3 of 12 gives 0.25, where integer division would give 0. A
        // required count of zero or less counts as full, which avoids dividing by zero.
        state.ProgressRate = required > 0 ? static_cast<float>(current) / static_cast<float>(required) : 1.0f;
    }
    state.Cells = Cells(resident.CharacterId(), resident.FriendshipLevel());
    return state;
}

std::vector<CharacterRewardCellData> CharacterRewardModel::Cells(int32_t characterId, int32_t level) {
    std::vector<CharacterRewardCellData> cells;
    const auto& table = Tarka::Setting::MasterData::Instance().Master().CharacterReward;
    if (!table) return cells;
    for (const auto& row : table->Array()) {
        // A level equal to the row's counts as reached.
        if (row->character_id == 0 || row->character_id == characterId)
            cells.push_back({row, level >= row->level});
    }
    std::stable_sort(cells.begin(), cells.end(),
                     [](const CharacterRewardCellData& a, const CharacterRewardCellData& b) {
                         // At level 3, rows of levels 1, 5, 3, 4 come out as 4, 5, 1, 3.
                         if (a.Achieved != b.Achieved) return !a.Achieved;
                         return a.Master->level < b.Master->level;
                     });
    return cells;
}
