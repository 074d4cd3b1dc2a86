#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "playerdata/progression/CharacterSave.h"
#include "puzzle/PuzzleResult.h"
#include "progression/levelup/LevelupPopup.h"

// What the result screen shows of a won game beside the result itself, worked out from the result and
// the master data: how far each bar fills and what each level-up popup lists. The view asks; nothing
// here changes a save.
namespace puzzle {

// The spot bar: the plays counted toward the spot's next level.
struct SpotBarFill {
    // The spot's top level (or a next level without its stage row): the bar reads "Lv MAX" and fills
    // nothing.
    bool max = false;
    std::int32_t playCount = 0;
    std::int32_t requiredPlayCount = 0;
    // The stage's spot and its picture, for the spot's level-up popup.
    std::int32_t spotId = 0;
    std::int32_t resourceId = 0;

    bool operator==(const SpotBarFill&) const = default;
};
// std::runtime_error when the result's stage or its spot has no master row.
SpotBarFill CalcSpotBar(const PuzzleResult& result);

// The experience bar: the experience earned within the level before the clear, against that level's span.
struct ExperienceBarFill {
    // The player's top level: "Lv MAX", no fill.
    bool max = false;
    std::int32_t earned = 0;
    std::int32_t span = 0;

    bool operator==(const ExperienceBarFill&) const = default;
};
ExperienceBarFill CalcExperienceBar(const PuzzleResult& result);

// The friendship bar, drawn against the resident's level before the clear; on a level-up it fills to
// exactly 1. A full bar when there is no level above (or none that needs more presents).
struct FriendshipFill {
    bool levelUp = false;
    std::int32_t added = 0;
    float from = 0;
    float to = 0;
    float duration = 0;
};
// A whole friendship bar fills in this time.
inline constexpr float FriendshipFullSeconds = 1.5f;
FriendshipFill CalcFriendshipFill(const CharacterSaveData& before, const CharacterSaveData& after);

// The player's level-up rewards: the heart refill, a larger heart maximum when the level brings one,
// and the rubies of the setting row.
std::vector<LevelupRewardData> PlayerLevelRewards(std::int32_t levelBefore, std::int32_t levelAfter);
// The rewards of the resident's new friendship level, of its own rows and those of every resident.
std::vector<LevelupRewardData> FriendshipRewards(std::int32_t characterId, std::int32_t level);

}  // namespace puzzle
