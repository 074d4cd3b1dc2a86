#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Nimbel {

// The fixed bundle names and the rules that build bundle names from ids.
class AssetBundleName {
public:
    static constexpr std::string_view IconMaterial = "icon_material";
    static constexpr std::string_view IconCharacter = "icon_character";
    static constexpr std::string_view IconPlayer = "icon_player";
    static constexpr std::string_view IconPuzzleItem = "icon_puzzle_item";
    static constexpr std::string_view Deco = "deco";
    static constexpr std::string_view DecoProduction = "map_production";
    static constexpr std::string_view Shop = "shop";
    static constexpr std::string_view Spot = "spot";
    static constexpr std::string_view DailySpot = "daily_spot";

    static std::string LocationSkin(std::int32_t skinId);
    static std::string Location(std::int32_t locationId);
    // Every resident stands in one bundle.
    static std::string GetCharacterStand(std::int32_t characterId);
    static std::string MapCharacter(std::int32_t characterId);
    static std::string GetPuzzleBackground(std::int32_t backgroundId);
    static std::string GetPuzzleLevel(std::int32_t backgroundId);
    static std::string GetPuzzleItem(std::int32_t puzzleItemId);
    // Puzzle items come 25 to a bundle; ids above 10000 in bundles of their own series ("d_").
    static std::string PuzzleItemGroupKey(std::int32_t puzzleItemId);

    AssetBundleName() = delete;
};

}  // namespace Nimbel
