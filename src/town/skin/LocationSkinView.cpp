#include "town/skin/LocationSkinView.h"

void LocationSkinView::SelectSkin(const LocationSkinCellData& data) {
    if (LocationSkinContentView* content = _parts.contentView.Get()) content->SetSkin(data);
    // The list fills only when asked: the first focus, at the model's start, draws the grid.
    if (_loaded) return;
    _loaded = true;
    if (engine::RecycledList* list = _parts.scroller.Get()) list->ReloadData(0);
}

void LocationSkinView::ChangeSkin(const LocationSkinCellData& data) {
    SelectSkin(data);
    if (engine::RecycledList* list = _parts.scroller.Get()) list->ReloadData(0);
}

void LocationSkinView::SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source) {
    _parts.scroller->SetDataSource(std::move(source));
}

void LocationSkinView::SetCellViewInstantiated(engine::RecycledList::CellCreated callback) {
    _parts.scroller->SetCellCreated(std::move(callback));
}
