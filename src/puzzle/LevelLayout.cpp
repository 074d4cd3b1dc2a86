#include "puzzle/LevelLayout.h"

#include "engine/core/GameObject.h"

void LevelLayout::CollectTargetItems() {
    if (!_targetItems.empty()) return;
    for (auto* item : GetGameObject().GetComponentsInChildren<Tarka::PuzzleItem>(true))
        _targetItems.emplace_back(item);
}

void LevelLayout::CollectHitItems(engine::Vector2 worldPoint, std::vector<std::int32_t>& out) const {
    out.clear();
    for (const auto& handle : _targetItems) {
        const auto* item = handle.Get();
        if (item && item->RectInCamera().Contains(worldPoint)) out.push_back(item->ItemId());
    }
}
