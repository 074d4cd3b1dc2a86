#pragma once

#include <cstdint>

// The store room's tabs: ground decos, water decos, and the locations with their skins.
enum class StoreRoomTabType : std::int32_t {
    Field = 0,
    Water = 1,
    Location = 2,
};
