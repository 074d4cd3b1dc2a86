#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/ItemMessages.h"

namespace Tarka::Definition {

// One prize of a gacha event with its chance in percent as decimal text.
struct GachaEventItemsItem {
    std::int32_t type_id = 0;
    std::int32_t extra_type_id = 0;
    std::int32_t amount = 0;
    std::int32_t rarity = 0;
    std::optional<std::string> ratio_string;
};

struct GachaEvent {
    std::int32_t gacha_event_id = 0;
    std::optional<std::string> name;
    // Rubies for one draw.
    std::int32_t price = 0;
    std::int32_t finished_at = 0;
    std::optional<std::vector<std::shared_ptr<GachaEventItemsItem>>> items;
};

}  // namespace Tarka::Definition

namespace Tarka::Request {

// POST "/gacha/draw": count is 1 or 6.
struct GachaDraw {
    std::int32_t gacha_event_id = 0;
    std::int32_t count = 0;
};

}  // namespace Tarka::Request

namespace Tarka::Response {

// GET "/gacha".
struct GachaGet {
    std::optional<std::vector<std::shared_ptr<Definition::GachaEvent>>> gacha_events;
};

struct GachaDrawResultItem {
    std::int32_t type_id = 0;
    std::int32_t extra_type_id = 0;
    std::int32_t amount = 0;
    std::int32_t rarity = 0;
};

struct GachaDrawMaterialItem {
    std::int32_t type_id = 0;
    std::int32_t extra_type_id = 0;
    std::int32_t amount = 0;
};

struct GachaDraw {
    std::shared_ptr<Definition::GachaEvent> gacha_event;
    std::shared_ptr<Definition::Item> item;
    std::optional<std::vector<std::shared_ptr<GachaDrawResultItem>>> result;
    std::optional<std::vector<std::shared_ptr<GachaDrawMaterialItem>>> material;
};

}  // namespace Tarka::Response
