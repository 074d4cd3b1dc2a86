#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "puzzle/PuzzleItem.h"

// The root of a level template: the level's findable items in their authored order, which is the order
// the target model reads them in and the order of the view's hit test.
class LevelLayout final : public engine::Component {
public:
    using ItemList = std::vector<engine::Ref<Tarka::PuzzleItem>>;

    const ItemList& TargetItems() const { return _targetItems; }
    // Authoring.
    void SetTargetItems(ItemList items) { _targetItems = std::move(items); }
    // The items of the level's tree, in hierarchy order (the order they were authored in); nothing when
    // the list is set already.
    void CollectTargetItems();
    // The ids of every item whose hit rectangle holds the world point (its left and bottom edges in, its
    // right and top edges out), in the layout's order, into a cleared `out` the caller may reuse.
    void CollectHitItems(engine::Vector2 worldPoint, std::vector<std::int32_t>& out) const;

private:
    ItemList _targetItems;
};

// Marks the authoring scene of a level; carries nothing the game reads.
class LevelLayoutScene final : public engine::Component {};
