/*
 * Each method here looks its part up first and does nothing when it is absent, so a data source or
 * callback given without a scroller is dropped, not kept for later.
 */
#include "progression/quest/QuestView.h"

void QuestView::ReloadData(bool hasQuest) {
    if (engine::GameObject* notice = _parts.noQuests.Get()) notice->SetActive(!hasQuest);
    if (engine::RecycledList* list = _parts.scroller.Get()) list->ReloadData(0);
}

void QuestView::SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source) {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetDataSource(std::move(source));
}

void QuestView::SetCellViewInstantiated(engine::RecycledList::CellCreated callback) {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetCellCreated(std::move(callback));
}
