#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/messages/GachaMessages.h"
#include "store/ItemData.h"

// The client's view of the current gacha event, replaced as a whole by each load.
struct GachaData {
    struct GachaItemData {
        ItemData Item;
        std::int32_t Rarity = 0;
        // The prize's chance in per cent as decimal text.
        std::string RatioString;
    };

    std::int32_t Id = 0;
    std::string Title;
    // Rubies for one draw.
    std::int32_t Price = 0;
    // Unix seconds.
    std::int32_t FinishedAt = 0;
    std::vector<GachaItemData> Items;

    // The event as the server sent it, its prizes in the reply's order.
    static GachaData FromEvent(const Tarka::Definition::GachaEvent& event);
};
