/*
 * Answers which items lie under a world point from a flat copy of their rectangles and ids. The
 * copy is rebuilt on demand, when its generation stamp differs from the items' current one.
 * Changing the item list clears the stamp, because that alone need not move the generation.
 */
#include "puzzle/LevelLayout.h"

#include "engine/core/GameObject.h"

void LevelLayout::CollectTargetItems() {
    if (!_targetItems.empty()) return;
    for (auto* item : GetGameObject().GetComponentsInChildren<Tarka::PuzzleItem>(true))
        _targetItems.emplace_back(item);
    _hitGeneration.reset();
}

void LevelLayout::TakeHitEntries() const {
    _hitEntries.clear();
    _hitEntries.reserve(_targetItems.size());
    for (std::size_t i = 0; i < _targetItems.size(); ++i) {
        // A destroyed item never comes back, so it can leave the copy for good.
        if (const auto* item = _targetItems[i].Get())
            _hitEntries.push_back({item->RectInCamera(), item->ItemId(), static_cast<std::uint32_t>(i)});
    }
    _hitGeneration = Tarka::PuzzleItem::DataGeneration();
}

void LevelLayout::CollectHitItems(engine::Vector2 worldPoint, std::vector<std::int32_t>& out) const {
    out.clear();
    if (_hitGeneration != Tarka::PuzzleItem::DataGeneration()) TakeHitEntries();
    for (const HitEntry& entry : _hitEntries) {
        // The copy may outlive an item, so the handle has the last word.
        if (entry.rect.Contains(worldPoint) && _targetItems[entry.index]) out.push_back(entry.itemId);
    }
}
