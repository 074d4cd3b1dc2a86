/*
 * Carries the presenter's calls to the parts of the collection window: the tab bar, the grid and
 * the four detail panes. Each method checks its part first, so a window built without one skips
 * that step. A tab change decides which pane is visible, while the Select methods only fill their
 * pane and leave its visibility alone.
 */
#include "progression/collection/CollectionView.h"

#include "progression/collection/CollectionTab.h"

namespace {

template <class T>
void Show(const engine::Ref<T>& pane, bool shown) {
    if (T* target = pane.Get()) target->GetGameObject().SetActive(shown);
}

}  // namespace

// The name is matched to a tab before the panes are switched, so an unknown name shows the puzzle
// items' pane.
void CollectionView::ChangeTab(const std::string& tabName) {
    if (ButtonGroup* tabs = _parts.tabGroup.Get()) tabs->SetActiveButton(tabName);
    const CollectionTab::TabType tab = CollectionTab::NameToType(tabName);
    Show(_parts.puzzleItem, tab == CollectionTab::TabType::PuzzleItem);
    Show(_parts.deco, tab == CollectionTab::TabType::Deco);
    Show(_parts.location, tab == CollectionTab::TabType::Location);
    Show(_parts.character, tab == CollectionTab::TabType::Character);
    // The reload asks the data source for its rows again, so the source must already describe the
    // new catalogue.
    if (engine::RecycledList* list = _parts.scroller.Get()) list->ReloadData(0);
}

void CollectionView::SelectPuzzleItem(const CollectionCellData::PuzzleItem& data) {
    if (CollectionPuzzleItem* pane = _parts.puzzleItem.Get()) pane->SetData(data.ItemId, data.IsFound);
}

void CollectionView::SelectDeco(const CollectionCellData::Deco& data) {
    if (CollectionDeco* pane = _parts.deco.Get()) pane->SetData(data.Master.id, data.HasDeco);
}

// Passes the id alone, as this pane's title is the same whether the skin is held or not.
void CollectionView::SelectLocation(const CollectionCellData::Location& data) {
    if (CollectionLocation* pane = _parts.location.Get()) pane->SetData(data.Master.id);
}

void CollectionView::SelectCharacter(const CollectionCellData::Character& data) {
    if (CollectionCharacter* pane = _parts.character.Get()) pane->SetData(data);
}

// Without a list, the source passed in is simply released on return.
void CollectionView::SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source) {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetDataSource(std::move(source));
}

void CollectionView::SetCellViewInstantiated(engine::RecycledList::CellCreated callback) {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetCellCreated(std::move(callback));
}
