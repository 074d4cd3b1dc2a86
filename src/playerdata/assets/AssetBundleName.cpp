/*
 * Turns ids into bundle names, which hold no "-" for ids from 0 up; a listed file name is cut at
 * its first "-", so one inside a name would break the match.
 */
#include "playerdata/assets/AssetBundleName.h"

namespace Nimbel {

std::string AssetBundleName::LocationSkin(std::int32_t skinId) {
    return "location_skin_" + std::to_string(skinId);
}

std::string AssetBundleName::Location(std::int32_t locationId) {
    return "location_" + std::to_string(locationId);
}

std::string AssetBundleName::GetCharacterStand(std::int32_t) {
    return "character_stand";
}

std::string AssetBundleName::MapCharacter(std::int32_t characterId) {
    return "map_character_" + std::to_string(characterId);
}

std::string AssetBundleName::GetPuzzleBackground(std::int32_t backgroundId) {
    // The "spot_" start, shared with levels and puzzle items, makes IsLevelAsset true and keeps
    // the bundle out of the general download list.
    return "spot_background_" + std::to_string(backgroundId);
}

std::string AssetBundleName::GetPuzzleLevel(std::int32_t backgroundId) {
    return "spot_levellayout_" + std::to_string(backgroundId);
}

std::string AssetBundleName::GetPuzzleItem(std::int32_t puzzleItemId) {
    return "spot_puzzleitems_" + PuzzleItemGroupKey(puzzleItemId);
}

std::string AssetBundleName::PuzzleItemGroupKey(std::int32_t puzzleItemId) {
    // Division drops the remainder: 24 gives "0", 25 gives "1" and 10000 gives "400", while 10001
    // starts again at "d_0".
    if (puzzleItemId <= 10000) return std::to_string(puzzleItemId / 25);
    return "d_" + std::to_string((puzzleItemId - 10000) / 25);
}

}  // namespace Nimbel
