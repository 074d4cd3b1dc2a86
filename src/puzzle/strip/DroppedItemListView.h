#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/screen/BaseView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/strip/DroppedItemData.h"
#include "puzzle/strip/DroppedItemIcon.h"

// The HUD's strip of what the finds of this game have dropped: one icon per item kind with its count,
// and one per treasure, newest first at the left. Display only: the game's drop records decide what the
// player is given, and the strip keeps counts of its own.
class DroppedItemListView final : public BaseView {
public:
    // The first icon's anchored x and the step between icons.
    static constexpr float FirstPosition = 30;
    static constexpr float Step = 60;

    struct Parts {
        // Template name of one icon; its root carries a Nimbel::DroppedItemIcon.
        std::string droppedItemIconPrefab;
        // Parent of the icons.
        engine::Ref<engine::RectTransform> container;
        // Where a flight ends when its item has no icon yet.
        engine::Ref<engine::GameObject> dummy;
    };

    // The icon template, registered by RegisterIconTemplate.
    static constexpr const char* IconTemplate = "DroppedItemIcon";

    DroppedItemListView() = default;
    explicit DroppedItemListView(Parts parts) : _parts(std::move(parts)) {}

    // Authors the strip as the HUD holds it: a child "DroppedItemList" of parent with the icons'
    // container and the dummy at its left end. Its icons are copies of the icon template, which the
    // puzzle's registration registers once at start-up.
    static DroppedItemListView& Build(engine::GameObject& parent);
    static void RegisterIconTemplate(engine::TemplateRegistry& templates);

    // Takes an item in when its flight has ended.
    void AddItem(const DroppedItemData& newItem);
    // The icon of the item's kind, or the dummy when it has none (always for a treasure); where its flight
    // ends. Null only when the strip was built without a dummy.
    engine::GameObject* TargetIcon(const DroppedItemData& item) const;
    // Index of the entry of the item's kind, or -1 (always for a treasure).
    int32_t FindItemInInventory(const DroppedItemData& item) const;

    // One entry per icon, newest first.
    const std::vector<DroppedItemData>& Inventory() const { return _inventory; }
    const std::vector<engine::Ref<Nimbel::DroppedItemIcon>>& Icons() const { return _icons; }
    const Parts& GetParts() const { return _parts; }

private:
    void PushItem(const DroppedItemData& item);
    void PushDroppedItemIcon(Nimbel::DroppedItemIcon& icon);

    Parts _parts;
    std::vector<DroppedItemData> _inventory;
    std::vector<engine::Ref<Nimbel::DroppedItemIcon>> _icons;
};
