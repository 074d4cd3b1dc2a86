/*
 * Builds a level's object tree in memory, so a test can choose its items without loading a stage.
 * MakeRowOfItems turns a count into a list of specs and hands it to MakeLevel, which makes one
 * child per spec and gives the layout the finished list. The caller owns the returned root and,
 * through it, the children.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteMask.h"
#include "engine/world/SpriteRenderer.h"
#include "puzzle/LevelLayout.h"
#include "puzzle/PuzzleItem.h"

namespace puzzle::testing {

struct ItemSpec {
    int32_t id = 0;
    engine::Rect rect{0, 0, 1, 1};
    int32_t sortingOrder = 0;
};

// A detached level tree: a LevelLayout root and one child per item, in the given order.
inline std::unique_ptr<engine::GameObject> MakeLevel(const std::vector<ItemSpec>& items) {
    auto root = std::make_unique<engine::GameObject>("Level");
    auto& layout = root->AddComponent<LevelLayout>();
    LevelLayout::ItemList list;
    for (const auto& spec : items) {
        auto& child = root->CreateChild("item_" + std::to_string(spec.id));
        auto& renderer = child.AddComponent<engine::SpriteRenderer>();
        // The picture is 100 pixels for each unit of the rect, so a 2 x 1 rect gets a 200 x 100
        // sprite.
        renderer.SetSprite(engine::Sprite::Make("item_" + std::to_string(spec.id), spec.rect.width * 100,
                                                spec.rect.height * 100));
        child.AddComponent<engine::SpriteMask>();
        auto& item = child.AddComponent<Tarka::PuzzleItem>();
        item.SetData(spec.id, &renderer, spec.rect);
        item.SetSortingOrder(spec.sortingOrder);
        // The entry points at a component its child object owns, so the items live only as long as
        // the tree.
        list.emplace_back(&item);
    }
    layout.SetTargetItems(std::move(list));
    return root;
}

// Items 1..count side by side, one unit wide.
inline std::unique_ptr<engine::GameObject> MakeRowOfItems(int32_t count, int32_t firstId = 1) {
    std::vector<ItemSpec> items;
    // A count of 3 from id 1 gives ids 1, 2, 3 at x 0, 1, 2 with sorting orders 0, 1, 2; a count
    // of zero gives a level without items.
    for (int32_t i = 0; i < count; ++i)
        items.push_back({firstId + i, engine::Rect(static_cast<float>(i), 0, 1, 1), i});
    return MakeLevel(items);
}

}  // namespace puzzle::testing
