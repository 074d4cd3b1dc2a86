#pragma once

#include <cstdint>

// The kind of an item. There is no member 0: ItemType{} is the kind of ItemData::Empty, no item.
enum class ItemType : std::int32_t {
    Ruby = 1,   // the premium currency; item sets use the single id 0
    Heart = 2,  // the play stamina; item sets use the single id 0
    Ticket = 3,
    Booster = 4,
    Material = 5,
    Icon = 6,
    Deco = 7,
    Present = 8,
    LocationSkin = 9,
    DecoProduction = 10,
};
