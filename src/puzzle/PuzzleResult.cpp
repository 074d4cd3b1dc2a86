/*
 * Collects one game's outcome in steps. The constructor takes the values from before the game,
 * SetSpotProgress adds those of an owned spot, drops are added one by one, and SetResult stores
 * the values after a clear.
 */
#include "puzzle/PuzzleResult.h"

#include <algorithm>
#include <limits>

#include "masterdata/MasterData.h"
#include "playerdata/puzzle/SpotSave.h"
#include "playerdata/social/ProfileSave.h"

PuzzleResult::PuzzleResult(std::int32_t stageId, const ProfileSave& profile, CharacterSave& characters)
    : StageId(stageId),
      XpBefore(profile.Xp),
      LevelBefore(profile.Level),
      PlayCountBefore(0),
      SpotLevelBefore(1) {
    const auto& master = Tarka::Setting::MasterData::Instance().Master();
    // Both the table and the row may be missing; the early return then leaves SpotId and Xp at 0
    // and the character at its default.
    const auto stage = master.SpotStage ? master.SpotStage->ByID(stageId) : nullptr;
    if (!stage) return;
    SpotId = stage->spot_id;
    Xp = stage->clear_exp;
    const auto spot = master.Spot ? master.Spot->ByID(stage->spot_id) : nullptr;
    // A clone keeps the before-values fixed when the record changes later.
    if (spot) TargetCharacter = characters.GetCharacter(spot->character).Clone();
}

// Looks up the SpotId that the constructor found, so SpotId must be set first.
void PuzzleResult::SetSpotProgress(const SpotSave& spots) {
    if (!spots.HasSpot(SpotId)) return;
    const auto progress = spots.GetProgress(SpotId);
    SpotLevelBefore = progress.Level;
    PlayCountBefore = progress.PlayCount;
}

void PuzzleResult::SetResult(std::int32_t spotLevelAfter, std::int32_t levelAfter,
                             CharacterSaveData characterAfter) {
    SpotLevelAfter = spotLevelAfter;
    LevelAfter = levelAfter;
    CharacterAfter = std::move(characterAfter);
}

void PuzzleResult::AddDroppedItem(const ItemData& item) {
    if (item.Type == ItemType::Ruby) {
        auto it = std::ranges::find(_droppedItems, ItemType::Ruby, &ItemData::Type);
        if (it != _droppedItems.end()) {
            // Added in 64 bits, since 2,000,000,000 + 500,000,000 would overflow 32; the clamp
            // then stores 2,147,483,647.
            const std::int64_t sum = static_cast<std::int64_t>(it->Count) + item.Count;
            it->Count = static_cast<std::int32_t>(std::clamp<std::int64_t>(
                sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
            return;
        }
    }
    // Reached by the first ruby and every other type, so equal non-ruby items stay separate
    // entries.
    _droppedItems.push_back(item);
}
