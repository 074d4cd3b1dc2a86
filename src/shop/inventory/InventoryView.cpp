/*
 * Applies a published tab change: two flags pick one of the list, the grid and the notice, and a
 * part that is absent is skipped.
 */
#include "shop/inventory/InventoryView.h"

void InventoryView::ChangeTab(const InventoryModel::InventoryData& data) {
    if (ButtonGroup* tabs = _parts.tabGroup.Get()) tabs->SetActiveButton(data.TabName);
    const bool hasData = !data.IsEmptyData;
    if (engine::GameObject* empty = _parts.emptyContents.Get()) empty->SetActive(!hasData);
    const auto show = [](engine::RecycledList* list, bool shown) {
        if (!list) return;
        list->GetGameObject().SetActive(shown);
        // The hidden list is not reloaded, since both lists read the current tab's items.
        if (shown) list->ReloadData();
    };
    show(_parts.scroller.Get(), hasData && data.UseSingleScroller);
    show(_parts.scrollerMulti.Get(), hasData && !data.UseSingleScroller);
}
