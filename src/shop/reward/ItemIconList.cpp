/*
 * Creates item cells from a template and positions them as a centred or left-aligned grid, or as
 * one scrolling row. Awake settles the container that cells are parented to. Each Add method makes
 * a cell, fills it, records a reference in _items and runs Layout, which picks the grid or the
 * scrolling form by whether a scroller is set. Both forms work from Icons, so position follows the
 * order of _items and not the order of the container's children.
 */
#include "shop/reward/ItemIconList.h"

#include <algorithm>
#include <stdexcept>

#include "app/screen/UIBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void ItemIconList::Awake() {
    // A scrolling list uses the scroller's content as its container, so the scroller and its
    // content must be in place before Awake runs.
    if (engine::ScrollRect* scroller = _parts.scroller.Get()) {
        _container = scroller->Content();
        return;
    }
    engine::GameObject& container = GetGameObject().CreateChild("Container");
    engine::RectTransform& rect = Nimbel::UI::UIBuilder::Stretch(container);
    rect.SetAnchoredPosition({0, 0});
    _container = &rect;
}

int32_t ItemIconList::MaxColumns() const {
    // UpdateLayout divides by this value, so turning 0 into the default also keeps that division
    // valid.
    return _parts.maxColumns == 0 ? DefaultMaxColumns : _parts.maxColumns;
}

DropItemListIcon& ItemIconList::MakeCell() {
    // Without a container the cells hang directly under the list's own object.
    engine::Transform* parent = _container ? &_container->GetTransform() : &GetTransform();
    auto* cell = engine::Engine::Instance().Instantiate<DropItemListIcon>(_parts.iconPrefab, parent);
    // Callers get a reference, so a template that cannot be instantiated has to end here and not
    // as a null cell.
    if (!cell) throw std::logic_error("the icon list's cell template is not registered: " + _parts.iconPrefab);
    return *cell;
}

DropItemListIcon& ItemIconList::AddItem(const ItemData& item) {
    DropItemListIcon& cell = MakeCell();
    if (_parts.hideCount) cell.SetHideCount();
    cell.SetItem(item);
    _items.emplace_back(cell);
    Layout();
    return cell;
}

void ItemIconList::AddItemList(const std::vector<ItemData>& items) {
    // Layout runs once per item, and the last run decides the final positions. An empty vector
    // changes nothing.
    for (const ItemData& item : items) AddItem(item);
}

DropItemListIcon& ItemIconList::AddPresent() {
    DropItemListIcon& cell = MakeCell();
    cell.SetHideCount();
    cell.SetItem(ItemData(ItemType::Present, 0, 1));
    _items.emplace_back(cell);
    Layout();
    return cell;
}

DropItemListIcon& ItemIconList::AddTreasure(const ItemData& item) {
    DropItemListIcon& cell = MakeCell();
    cell.SetTreasure(item);
    _items.emplace_back(cell);
    Layout();
    return cell;
}

void ItemIconList::RemoveLast() {
    if (_items.empty()) return;
    // Only the reference goes. The object remains a child of the container, where Clear can still
    // reach it.
    _items.pop_back();
    Layout();
}

void ItemIconList::Clear() {
    // Walks the container's children and not _items, so cells dropped by RemoveLast are destroyed
    // too.
    if (engine::RectTransform* container = _container.Get()) {
        engine::Transform& transform = container->GetTransform();
        // Counting upwards reaches every child only while Destroy leaves the child list unchanged
        // during the loop.
        for (size_t i = 0; i < transform.ChildCount(); ++i)
            engine::Engine::Instance().Destroy(transform.GetChild(i).GetGameObject());
    }
    _items.clear();
}

std::vector<DropItemListIcon*> ItemIconList::Icons() const {
    std::vector<DropItemListIcon*> cells;
    for (const auto& cell : _items) {
        // A cell destroyed elsewhere leaves an empty reference behind. Skipping it lets the next
        // layout close the gap.
        if (DropItemListIcon* live = cell.Get()) cells.push_back(live);
    }
    return cells;
}

void ItemIconList::Layout() {
    if (_parts.scroller)
        UpdateScrollLayout();
    else
        UpdateLayout();
}

void ItemIconList::UpdateLayout() {
    const std::vector<DropItemListIcon*> cells = Icons();
    const int32_t n = static_cast<int32_t>(cells.size());
    if (n == 0) return;
    const int32_t cols = MaxColumns();
    const float margin = _parts.margin;
    // Exactly cols cells still count as one row: 4 cells with 4 columns keep iconSize, and a fifth
    // switches all of them to iconSizeMulti.
    const bool multiRow = n > cols;
    const float d = static_cast<float>(multiRow ? _parts.iconSizeMulti : _parts.iconSize);
    // Lifts the first row by half a step, so two rows sit evenly about the middle: margin 10 and
    // size 80 give y 45 and -45. Further rows continue downwards, the third at -135.
    const float y0 = multiRow ? (margin + d) / 2 : 0;
    const float e = margin + d;
    // Needed only for Left, where half the width is subtracted because positions are measured from
    // the container's centre.
    const float width = _container ? _container->GetRect().width : 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t row = i / cols;
        const int32_t column = i % cols;
        // Every row after the first centres on what is left after the first row, however many rows follow.
        const int32_t k = i < cols ? std::min(n, cols) : n - cols;
        // The row's left edge. Five cells of 100 with margin 10 span 540 and start at -270, so the
        // first centre is at -220. With Left, padding 30 and width 1000, the edge is -470 and the
        // first centre -420.
        const float origin = _parts.alignment == Alignment::Center
                                 ? -(e * static_cast<float>(k) - margin) / 2
                                 : _parts.paddingLeft - width / 2;
        engine::RectTransform& rect = engine::RectTransform::Ensure(cells[static_cast<size_t>(i)]->GetGameObject());
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({d, d});
        rect.SetAnchoredPosition({d / 2 + origin + e * static_cast<float>(column), y0 - e * static_cast<float>(row)});
    }
}

void ItemIconList::UpdateScrollLayout() {
    const std::vector<DropItemListIcon*> cells = Icons();
    const int32_t n = static_cast<int32_t>(cells.size());
    const float size = static_cast<float>(_parts.iconSize);
    const float step = _parts.margin + size;
    const int32_t k = std::min(MaxColumns(), n);
    engine::ScrollRect* scroller = _parts.scroller.Get();
    engine::RectTransform* content = _container.Get();
    if (!scroller || !content) return;
    // The last cell has no margin after it: three cells of 100 with margin 10 need 330 - 10 = 320.
    // An empty list would give a negative width, which max lifts to 0.
    const float contentWidth = std::max(0.0f, step * static_cast<float>(k) - _parts.margin);
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, contentWidth);
    for (int32_t i = 0; i < n; ++i) {
        engine::RectTransform& rect = engine::RectTransform::Ensure(cells[static_cast<size_t>(i)]->GetGameObject());
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        rect.SetSizeDelta({size, size});
        // Anchored at the content's left edge, so x is half a cell plus whole steps: 50, 160, 270
        // for size 100 and margin 10.
        rect.SetAnchoredPosition({size / 2 + step * static_cast<float>(i), 0});
    }
    // A row wider than the view bounces at its ends; a narrower one stays put.
    const engine::RectTransform* viewport = scroller->Viewport();
    const float viewWidth = viewport ? viewport->GetRect().width : 0;
    scroller->SetMovementType(contentWidth > viewWidth ? engine::ScrollRect::MovementType::Elastic
                                                       : engine::ScrollRect::MovementType::Clamped);
    // Every layout returns the view to the left end, so adding a cell also undoes the user's
    // scrolling.
    scroller->SetHorizontalNormalizedPosition(0);
}

ItemIconList& ItemIconList::Create(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                   Parts settings, bool scrolling) {
    using Nimbel::UI::UIBuilder;
    engine::GameObject& root = UIBuilder::Panel(parent, name, size);
    if (scrolling) {
        engine::ScrollRect& scroller = root.AddComponent<engine::ScrollRect>();
        scroller.SetVertical(false);
        // The row hangs from the view's left edge and grows to the right.
        engine::RectTransform& content = engine::RectTransform::Ensure(root.CreateChild("Content"));
        content.SetAnchors({0, 0}, {0, 1});
        content.SetPivot({0, 0.5f});
        content.SetSizeDelta({0, 0});
        content.SetAnchoredPosition({0, 0});
        // The content and the scroller reference are set before the list component is added,
        // because Awake reads both.
        scroller.SetContent(&content);
        settings.scroller = &scroller;
    }
    return root.AddComponent<ItemIconList>(std::move(settings));
}
