#pragma once

#include <cstdint>

#include "masterdata/CharacterMaster.h"
#include "masterdata/DecoMaster.h"
#include "masterdata/LocationSkinMaster.h"

// One entry of each catalogue of the collection book, with whether the player has it.
struct CollectionCellData {
    struct PuzzleItem {
        std::int32_t ItemId = 0;
        bool IsFound = false;
        // Left false by the book.
        bool EnableHint = false;
    };
    struct Deco {
        DecoMaster Master;
        bool HasDeco = false;
    };
    struct Location {
        LocationSkinMaster Master;
        bool Exist = false;
    };
    struct Character {
        CharacterMaster Master;
        std::int32_t Level = 0;
        bool ProfileUnlocked = false;
    };
};
