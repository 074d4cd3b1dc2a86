/*
 * Keeps two parallel lists, entries and icons, and turns each landed drop into either a higher
 * count or a new icon at the front. While a drop flies, TargetIcon gives the object it heads for;
 * AddItem looks the kind up again on landing, so the result can differ from the one at take-off.
 * Both lists take new members at the front, so an index means the same entry in each. The icons
 * are copies of a registered template, so RegisterIconTemplate has to run before the first drop
 * lands.
 */
#include "puzzle/strip/DroppedItemListView.h"

#include "app/widgets/IconImage.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Less than Step (60), which leaves 4 units between neighbouring icons at full size.
constexpr float kIconSize = 56;

}  // namespace

void DroppedItemListView::RegisterIconTemplate(engine::TemplateRegistry& templates) {
    templates.Register(IconTemplate, [] {
        auto root = std::make_unique<engine::GameObject>(IconTemplate);
        engine::RectTransform& rect = engine::RectTransform::Ensure(*root);
        // Anchored at the container's left edge, so that the anchored x is the place in the strip.
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        rect.SetSizeDelta({kIconSize, kIconSize});
        root->AddComponent<engine::Image>();
        root->AddComponent<IconImage>();
        engine::GameObject& count = root->CreateChild("Count");
        engine::RectTransform& countRect = engine::RectTransform::Ensure(count);
        countRect.SetAnchors({1, 0}, {1, 0});
        countRect.SetPivot({1, 0});
        countRect.SetSizeDelta({kIconSize, 24});
        engine::Text& label = count.AddComponent<engine::Text>();
        label.SetFontSize(22);
        count.SetActive(false);
        root->AddComponent<Nimbel::DroppedItemIcon>(engine::Ref<engine::Text>(label));
        return root;
    });
}

DroppedItemListView& DroppedItemListView::Build(engine::GameObject& parent) {
    engine::GameObject& root = parent.CreateChild("DroppedItemList");
    engine::RectTransform& rootRect = engine::RectTransform::Ensure(root);
    rootRect.SetSizeDelta({480, kIconSize});

    engine::GameObject& container = root.CreateChild("Container");
    engine::RectTransform& containerRect = engine::RectTransform::Ensure(container);
    containerRect.SetAnchors({0, 0}, {1, 1});
    containerRect.SetSizeDelta({0, 0});

    // New kinds and treasures fly to where the next icon comes in.
    engine::GameObject& dummy = root.CreateChild("Dummy");
    engine::RectTransform& dummyRect = engine::RectTransform::Ensure(dummy);
    dummyRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    dummyRect.SetSizeDelta({kIconSize, kIconSize});
    dummyRect.SetAnchoredPosition({FirstPosition, 0});

    Parts parts;
    parts.droppedItemIconPrefab = IconTemplate;
    parts.container = engine::Ref<engine::RectTransform>(containerRect);
    parts.dummy = engine::Ref<engine::GameObject>(dummy);
    return root.AddComponent<DroppedItemListView>(std::move(parts));
}

// Type and id must both match, and the count plays no part. A kind has at most one entry, because
// AddItem adds to a match instead of inserting a second one.
int32_t DroppedItemListView::FindItemInInventory(const DroppedItemData& item) const {
    if (item.IsTreasure) return -1;
    for (size_t i = 0; i < _inventory.size(); ++i) {
        const DroppedItemData& entry = _inventory[i];
        // A treasure entry is never an item's kind, whatever kind and id the item carries.
        if (entry.IsTreasure) continue;
        if (entry.Data.Type == item.Data.Type && entry.Data.Id == item.Data.Id)
            return static_cast<int32_t>(i);
    }
    return -1;
}

engine::GameObject* DroppedItemListView::TargetIcon(const DroppedItemData& item) const {
    int32_t index = FindItemInInventory(item);
    if (index >= 0) {
        // An entry whose icon could not be made has an empty Ref here, and its flight falls back
        // to the dummy.
        if (auto* icon = _icons[static_cast<size_t>(index)].Get()) return &icon->GetGameObject();
    }
    return _parts.dummy.Get();
}

// With 5 rubies as the only entry, a drop of 3 finds index 0 and makes it 8 without a new icon. A
// treasure is never found, so each one takes a new place at the front.
void DroppedItemListView::AddItem(const DroppedItemData& newItem) {
    int32_t index = FindItemInInventory(newItem);
    if (index < 0) {
        // The entry's own copy: later drops of the kind add to it, never to the game's drop record.
        _inventory.insert(_inventory.begin(), newItem);
        PushItem(newItem);
    } else {
        _inventory[static_cast<size_t>(index)].Data.Count += newItem.Data.Count;
    }
    // Runs after the push because PushDroppedItemIcon sets the new icon's count to 0. A treasure
    // counts as 1, which keeps its label hidden.
    for (size_t i = 0; i < _icons.size() && i < _inventory.size(); ++i) {
        if (auto* icon = _icons[i].Get())
            icon->SetCount(_inventory[i].IsTreasure ? 1 : _inventory[i].Data.Count);
    }
}

void DroppedItemListView::PushItem(const DroppedItemData& item) {
    engine::Transform* parent = _parts.container ? &_parts.container->GetTransform() : &GetTransform();
    auto* icon =
        engine::Engine::Instance().Instantiate<Nimbel::DroppedItemIcon>(_parts.droppedItemIconPrefab, parent);
    if (!icon) {
        // Without an icon the lists would part; keep them paired with an empty place.
        _icons.insert(_icons.begin(), engine::Ref<Nimbel::DroppedItemIcon>());
        // The older icons move on all the same, so the empty place takes up one step and the rest
        // stay on the grid.
        for (size_t i = 1; i < _icons.size(); ++i)
            if (auto* older = _icons[i].Get()) older->Move(Step);
        return;
    }
    if (item.IsTreasure) {
        icon->SetTreasure();
    } else {
        icon->SetItemIcon(item.Data.TypeInt(), item.Data.Id);
    }
    PushDroppedItemIcon(*icon);
}

void DroppedItemListView::PushDroppedItemIcon(Nimbel::DroppedItemIcon& icon) {
    icon.SetCount(0);
    _icons.insert(_icons.begin(), engine::Ref<Nimbel::DroppedItemIcon>(icon));
    // Starts at 1 because the new icon is already at index 0 and must stay at the first place.
    // After three pushes the goals are 30, 90 and 150, newest first.
    for (size_t i = 1; i < _icons.size(); ++i) {
        if (auto* older = _icons[i].Get()) older->Move(Step);
    }
    icon.Show(FirstPosition);
}
