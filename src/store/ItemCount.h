#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/OrderedMap.h"

// Counts by item id, in the order in which ids were first added since the last Clear; that order
// reaches upload bodies, inventory lists and ToString. Counts may be 0 or negative, and an entry stays
// until Clear. Sums stop at the 32-bit limits: a count that a reply or a save put at one stays there.
class ItemCount {
public:
    using Map = engine::OrderedMap<std::int32_t, std::int32_t>;
    using StrMap = engine::OrderedMap<std::string, std::int32_t>;

    // The live map, not a copy.
    const Map& Contents() const { return _count; }
    // 0 for an id never added.
    std::int32_t GetCount(std::int32_t itemId) const;
    // An absent id gets an entry of `added`, even when `added` is 0.
    void AddCount(std::int32_t itemId, std::int32_t added);
    // May leave the count negative.
    void Consume(std::int32_t itemId, std::int32_t count);
    void Clear() { _count.clear(); }
    // Room for `ids` entries in all, for a reader that knows how many follow.
    void Reserve(std::size_t ids) { _count.reserve(ids); }

    // This map plus `diff` entry by entry: this map's ids first, then the ids only `diff` has, in its
    // order. Neither input changes.
    Map MergeDictionary(const ItemCount& diff) const;
    // MergeDictionary with the ids as decimal text.
    StrMap MergeStrDictionary(const ItemCount& diff) const;
    StrMap ToStrDictionary() const;
    // "id:count" pieces joined with ","; empty for an empty map.
    std::string ToString() const;

    bool operator==(const ItemCount&) const = default;

private:
    friend class ItemCountFormatter;
    Map _count;
};
