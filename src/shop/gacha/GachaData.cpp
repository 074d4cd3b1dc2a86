/*
 * Copies the server's event into the client's own structure, turning missing texts into empty
 * strings.
 */
#include "shop/gacha/GachaData.h"

GachaData GachaData::FromEvent(const Tarka::Definition::GachaEvent& event) {
    GachaData data;
    data.Id = event.gacha_event_id;
    data.Title = event.name.value_or("");
    data.Price = event.price;
    data.FinishedAt = event.finished_at;
    if (event.items) {
        for (const auto& prize : *event.items) {
            // Null entries are dropped, so Items can be shorter than the reply's list.
            if (!prize) continue;
            data.Items.push_back({ItemData(static_cast<ItemType>(prize->type_id), prize->extra_type_id, prize->amount),
                                  prize->rarity, prize->ratio_string.value_or("")});
        }
    }
    return data;
}
