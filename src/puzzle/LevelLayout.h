#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "puzzle/PuzzleItem.h"

// The root of a level template: the level's findable items in their authored order, which is the order
// the target model reads them in and the order of the view's hit test.
class LevelLayout final : public engine::Component {
public:
    using ItemList = std::vector<engine::Ref<Tarka::PuzzleItem>>;

    const ItemList& TargetItems() const { return _targetItems; }
    // Authoring.
    void SetTargetItems(ItemList items) {
        _targetItems = std::move(items);
        _hitGeneration.reset();
    }
    // The items of the level's tree, in hierarchy order (the order they were authored in); nothing when
    // the list is set already.
    void CollectTargetItems();
    // The ids of every item whose hit rectangle holds the world point (its left and bottom edges in, its
    // right and top edges out), in the layout's order, into a cleared `out` the caller may reuse.
    void CollectHitItems(engine::Vector2 worldPoint, std::vector<std::int32_t>& out) const;

private:
    // An item's id and hit rectangle beside its place in the list, side by side for every item, so that a
    // tap reads one array; the handle is asked whether the item lives only where the rectangle holds the
    // point. Taken again after any item's SetData.
    struct HitEntry {
        engine::Rect rect;
        std::int32_t itemId;
        std::uint32_t index;
    };
    void TakeHitEntries() const;

    ItemList _targetItems;
    mutable std::vector<HitEntry> _hitEntries;
    mutable std::optional<std::uint64_t> _hitGeneration;
};

// Marks the authoring scene of a level; carries nothing the game reads.
class LevelLayoutScene final : public engine::Component {};
