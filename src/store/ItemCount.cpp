/*
 * Stored counts change in place through saturating arithmetic, while merges and text forms are
 * built as new maps from a walk in insertion order. The merge feeds the text-keyed variant, so
 * both give the same sums and order.
 */
#include "store/ItemCount.h"

#include "store/SaturatingCount.h"

namespace {

ItemCount::StrMap WithTextKeys(const ItemCount::Map& map) {
    ItemCount::StrMap result;
    result.reserve(map.size());
    for (const auto& [id, count] : map) result.insert_or_assign(std::to_string(id), count);
    return result;
}

}  // namespace

std::int32_t ItemCount::GetCount(std::int32_t itemId) const {
    const std::int32_t* count = _count.get(itemId);
    return count ? *count : 0;
}

void ItemCount::AddCount(std::int32_t itemId, std::int32_t added) {
    // Indexing creates a missing entry at 0, so the sum below needs no separate case for a new id.
    std::int32_t& count = _count[itemId];
    count = store::SaturatingAdd(count, added);
}

void ItemCount::Consume(std::int32_t itemId, std::int32_t count) {
    std::int32_t& held = _count[itemId];
    held = store::SaturatingSubtract(held, count);
}

ItemCount::Map ItemCount::MergeDictionary(const ItemCount& diff) const {
    Map merged = _count;
    for (const auto& [id, added] : diff._count) {
        // With 1:4 here and 1:-1 in the diff, id 1 keeps its place and becomes 3.
        std::int32_t& count = merged[id];
        count = store::SaturatingAdd(count, added);
    }
    return merged;
}

ItemCount::StrMap ItemCount::MergeStrDictionary(const ItemCount& diff) const {
    return WithTextKeys(MergeDictionary(diff));
}

ItemCount::StrMap ItemCount::ToStrDictionary() const {
    return WithTextKeys(_count);
}

std::string ItemCount::ToString() const {
    std::string text;
    for (const auto& [id, count] : _count) {
        // The comma goes before each piece but the first, so none trails.
        if (!text.empty()) text += ',';
        text += std::to_string(id) + ':' + std::to_string(count);
    }
    return text;
}
