#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/screen/ScreenComponent.h"
#include "app/widgets/IconImage.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "store/ItemData.h"

// The row of icons of what a game won, as the result screen lays them out one by one: items with their
// counts, a treasure box standing for its hidden item, a present. The reward displays of the shop will
// bring the full widget; this is what the result screen needs of it.

// One icon of the row.
class DropItemListIcon final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<engine::CanvasGroup> canvasGroup;
        engine::Ref<IconImage> itemIcon;
        engine::Ref<engine::Text> count;
        // The closed box over a treasure's item; hidden for other icons.
        engine::Ref<engine::Image> treasureBox;
        engine::Ref<engine::Animator> animator;
    };

    static constexpr const char* Template = "DropItemListIcon";
    static constexpr const char* OpenTreasureState = "OpenTreasure";

    DropItemListIcon() = default;
    explicit DropItemListIcon(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // The item's icon and its count ("ui_item_count"), or no count.
    void SetItem(const ItemData& item, bool showCount);
    // The box picture over the item, which stays hidden until the box opens.
    void SetTreasure(const ItemData& item);
    const ItemData& Item() const { return _item; }
    bool IsTreasure() const { return _treasure; }

    // Alpha 0, then to 1 over duration.
    engine::Task<void> FadeIn(float duration);
    // The box's opening animation to its end, then 500 ms.
    engine::Task<void> AsyncOpenTreasure(engine::CancellationToken token = {});
    // The item hidden, the whole icon faded out over 0.5 s.
    engine::Task<void> AsyncCloseTreasure(engine::CancellationToken token = {});

    static void RegisterTemplate(engine::TemplateRegistry& templates);

private:
    Parts _parts;
    ItemData _item;
    bool _treasure = false;
};

// The row: icons made in its container, in the order added, laid out side by side.
class ItemIconList final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<engine::Transform> container;
        bool hideCount = false;
        float spacing = 180;
    };

    ItemIconList() = default;
    explicit ItemIconList(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    DropItemListIcon& AddItem(const ItemData& item);
    void AddItemList(const std::vector<ItemData>& items);
    // One present, its count hidden.
    DropItemListIcon& AddPresent();
    DropItemListIcon& AddTreasure(const ItemData& item);
    // The last icon leaves the layout; its object stays.
    void RemoveLast();
    // The icons in the layout, in order.
    std::vector<DropItemListIcon*> Icons() const;

private:
    DropItemListIcon& MakeIcon();
    void Layout();

    Parts _parts;
    std::vector<engine::Ref<DropItemListIcon>> _icons;
};
