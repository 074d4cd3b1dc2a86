#include "store/ItemCount.h"

namespace {

// Counts wrap like the server's 32-bit integers instead of overflowing.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappingNegate(std::int32_t value) {
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
}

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
    std::int32_t& count = _count[itemId];
    count = WrappingAdd(count, added);
}

void ItemCount::Consume(std::int32_t itemId, std::int32_t count) {
    AddCount(itemId, WrappingNegate(count));
}

ItemCount::Map ItemCount::MergeDictionary(const ItemCount& diff) const {
    Map merged = _count;
    for (const auto& [id, added] : diff._count) {
        std::int32_t& count = merged[id];
        count = WrappingAdd(count, added);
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
        if (!text.empty()) text += ',';
        text += std::to_string(id) + ':' + std::to_string(count);
    }
    return text;
}
