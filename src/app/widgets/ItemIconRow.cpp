/*
 * Builds an icon for each item and appends it under the container, or under the row's own object
 * when no container is set, keeping a reference to it in _icons and marking that parent for a new
 * layout.
 */
#include "app/widgets/ItemIconRow.h"

#include "app/UIBuilder.h"
#include "app/widgets/ItemIcon.h"
#include "engine/ui/LayoutGroup.h"

ItemIcon& ItemIconRow::AddItem(const ItemData& item) {
    engine::GameObject* container = _parts.container.Get();
    engine::GameObject& parent = container ? *container : GetGameObject();
    // The name takes the count before the append, so the first icon is "Item0" and the third
    // "Item2".
    ItemIcon& icon = ItemIcon::Create(parent, "Item" + std::to_string(_icons.size()), _parts.iconSize);
    icon.SetItem(item);
    if (_parts.hideCount) icon.SetCountVisible(false);
    _icons.emplace_back(icon);
    engine::LayoutGroup::MarkLayoutForRebuild(parent);
    return icon;
}

void ItemIconRow::AddItemList(const std::vector<ItemData>& items) {
    for (const ItemData& item : items) AddItem(item);
}

ItemIconRow& ItemIconRow::Create(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                 engine::Vector2 iconSize) {
    engine::GameObject& root = Nimbel::UI::UIBuilder::Panel(parent, name, size);
    auto& row = root.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(10);
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The root is its own container, so the layout group added above is the one that places the
    // icons.
    return root.AddComponent<ItemIconRow>(Parts{.container = &root, .iconSize = iconSize});
}
