#pragma once

#include <cstdint>
#include <vector>

#include "playerdata/progression/CharacterSave.h"
#include "store/ItemData.h"

class ProfileSave;
class SpotSave;

// The outcome of one game: the values before it, what it dropped, and after a clear the values after
// it. The model fills it; the result screen only reads it.
class PuzzleResult {
public:
    // Only the two empty lists.
    PuzzleResult() = default;
    // A game of the stage: the stage's spot and experience, the player's experience and level, and a copy
    // of the spot's resident (created in the record at friendship 0 when the player has none of it). A
    // stage or spot without a master row leaves those values 0.
    PuzzleResult(std::int32_t stageId, const ProfileSave& profile, CharacterSave& characters);

    // The owned spot's level and play count as the before-values; nothing for a spot not owned.
    void SetSpotProgress(const SpotSave& spots);
    void SetResult(std::int32_t spotLevelAfter, std::int32_t levelAfter, CharacterSaveData characterAfter);
    // Rubies merge into one entry, at the place of the first ruby drop.
    void AddDroppedItem(const ItemData& item);
    void AddDroppedTreasure(const ItemData& item) { _droppedTreasures.push_back(item); }

    const std::vector<ItemData>& DroppedItems() const { return _droppedItems; }
    const std::vector<ItemData>& DroppedTreasures() const { return _droppedTreasures; }

    std::int32_t StageId = 0;
    std::int32_t SpotId = 0;
    std::int32_t XpBefore = 0;
    std::int32_t LevelBefore = 0;
    std::int32_t LevelAfter = 0;
    // 0 when the spot is not owned.
    std::int32_t PlayCountBefore = 0;
    // 1 when the spot is not owned.
    std::int32_t SpotLevelBefore = 0;
    std::int32_t SpotLevelAfter = 0;
    // The stage's clear experience.
    std::int32_t Xp = 0;
    // Unix seconds of the clear on the device clock; also the key of the clear's dropped-ruby record.
    std::int64_t ClearedAt = 0;
    CharacterSaveData TargetCharacter;
    CharacterSaveData CharacterAfter;
    // Set only by the tutorial: the result screen shows its present texts.
    bool ShowPresentTutorial = false;

private:
    std::vector<ItemData> _droppedItems;
    std::vector<ItemData> _droppedTreasures;
};
