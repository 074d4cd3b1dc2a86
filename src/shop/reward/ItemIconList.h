#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/screen/ScreenComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "shop/reward/DropItemListIcon.h"
#include "store/ItemData.h"

// A row or grid of item cells, laid out again after every change: rows of up to MaxColumns cells,
// centred or from the left padding, with smaller cells once more than one row is needed; or, on a
// horizontal scroll view, one scrolling row. The settings are the template's.
class ItemIconList final : public ScreenComponent {
public:
    enum class Alignment : int32_t { Left = 0, Center = 1 };
    static constexpr int32_t DefaultMaxColumns = 99;

    struct Parts {
        // The cell's edge when the cells fit in one row, and always in a scrolling list.
        int32_t iconSize = 160;
        // The cell's edge when more than one row is needed.
        int32_t iconSizeMulti = 120;
        float margin = 20;
        Alignment alignment = Alignment::Center;
        float paddingLeft = 0;
        // 0 means DefaultMaxColumns.
        int32_t maxColumns = 0;
        std::string iconPrefab = DropItemListIcon::Template;
        // Cells added with AddItem hide their count.
        bool hideCount = false;
        // When set, the list is one scrolling row in its content.
        engine::Ref<engine::ScrollRect> scroller;
    };

    ItemIconList() = default;
    explicit ItemIconList(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    DropItemListIcon& AddItem(const ItemData& item);
    void AddItemList(const std::vector<ItemData>& items);
    // One present, its count hidden.
    DropItemListIcon& AddPresent();
    // A closed box over the item; the count rule of hideCount does not apply.
    DropItemListIcon& AddTreasure(const ItemData& item);
    // The last cell leaves the layout; its object stays where it is (its owner has faded it out).
    void RemoveLast();
    // Destroys every cell.
    void Clear();
    int32_t MaxColumns() const;

    // The cells in the layout, in order.
    std::vector<DropItemListIcon*> Icons() const;
    engine::RectTransform* Container() const { return _container.Get(); }

    // A list of that size under the parent, scrolling one row when asked, as templates lay one out.
    static ItemIconList& Create(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                Parts settings, bool scrolling = false);

protected:
    void Awake() override;

private:
    DropItemListIcon& MakeCell();
    void Layout();
    void UpdateLayout();
    void UpdateScrollLayout();

    Parts _parts;
    engine::Ref<engine::RectTransform> _container;
    std::vector<engine::Ref<DropItemListIcon>> _items;
};
