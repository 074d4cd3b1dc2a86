#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The collection book's four catalogues, by value and by name (the names of the tab buttons too).
class CollectionTab {
public:
    enum class TabType : std::int32_t {
        PuzzleItem = 0,
        Deco = 1,
        Location = 2,
        Character = 3,
    };

    static constexpr std::string_view PuzzleItem = "PuzzleItem";
    static constexpr std::string_view Deco = "Deco";
    static constexpr std::string_view Location = "Location";
    static constexpr std::string_view Character = "Character";

    // An unknown name, or none, is the puzzle items' tab.
    static TabType NameToType(std::string_view name) {
        if (name == Deco) return TabType::Deco;
        if (name == Location) return TabType::Location;
        if (name == Character) return TabType::Character;
        return TabType::PuzzleItem;
    }

    CollectionTab() = delete;
};
