#include "puzzle/LevelLayout.h"

#include "engine/core/GameObject.h"

void LevelLayout::CollectTargetItems() {
    if (!_targetItems.empty()) return;
    for (auto* item : GetGameObject().GetComponentsInChildren<Tarka::PuzzleItem>(true))
        _targetItems.emplace_back(item);
}
