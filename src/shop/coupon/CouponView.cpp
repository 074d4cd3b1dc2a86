/*
 * Switches the box between its list and its empty notice, and passes the data source and cell
 * callback on to the list; a part that is gone is skipped.
 */
#include "shop/coupon/CouponView.h"

void CouponView::ReloadData(bool hasNoItems) {
    if (engine::GameObject* notice = _parts.noItems.Get()) notice->SetActive(hasNoItems);
    if (engine::Button* all = _parts.receiveAll.Get()) all->SetInteractable(!hasNoItems);
    if (engine::RecycledList* list = _parts.scroller.Get()) {
        // With presents to show, the list is switched on before it reloads, so it is active by
        // then.
        list->GetGameObject().SetActive(!hasNoItems);
        list->ReloadData();
    }
}

void CouponView::SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source) {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetDataSource(std::move(source));
}

void CouponView::SetCellViewInstantiated(engine::RecycledList::CellCreated callback) {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetCellCreated(std::move(callback));
}
