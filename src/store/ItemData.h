#pragma once

#include <cstdint>

#include "store/ItemType.h"

// One item as kind, id within the kind, and count: what rewards, costs, drops and inventory lists pass
// around. Never stored or sent as such.
class ItemData {
public:
    ItemType Type{};
    std::int32_t Id = 0;
    std::int32_t Count = 0;

    // What a lookup that finds no item gives: kind 0, id 0, count 0.
    static const ItemData Empty;

    ItemData() = default;
    ItemData(ItemType type, std::int32_t id, std::int32_t count) : Type(type), Id(id), Count(count) {}

    std::int32_t TypeInt() const { return static_cast<std::int32_t>(Type); }
    // Only the count decides; kind and id are not looked at.
    bool IsEmpty() const { return Count == 0; }

    bool operator==(const ItemData&) const = default;
};

inline const ItemData ItemData::Empty{};
