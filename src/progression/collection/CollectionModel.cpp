/*
 * Keeps the collection book's state and pushes it out through subjects. Init reads the catalogues
 * once; after that a tab change or a tap ends in SelectCell, which publishes the entry for the
 * panes and then the index for the cells. The grid pulls instead, asking NumberOfData and
 * GridCellUpdated for the current tab. The current tab and index are shared by both ways, so they
 * are set before anything that reads them is told.
 */
#include "progression/collection/CollectionModel.h"

#include "app/stack/GlobalCanvas.h"
#include "masterdata/MasterData.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/AchievementSave.h"
#include "playerdata/progression/CharacterSave.h"
#include "progression/collection/CollectionCell.h"
#include "progression/friendship/CharacterRewardDialog.h"
#include "store/ItemType.h"

using Nimbel::UI::GlobalCanvas;
using TabType = CollectionTab::TabType;

namespace {

template <class T>
std::int32_t Count(const std::vector<T>& list) {
    // Signed, to compare directly with the grid's indices and with -1 for no selection.
    return static_cast<std::int32_t>(list.size());
}

}  // namespace

CollectionModel::CollectionModel()
    : _grid(std::make_unique<GridCellIndex>(GridCount, engine::Vector2(CellSize, CellSize), Margin)) {}

void CollectionModel::Init() {
    _grid->Delegate = this;
    _grid->CellViewPrefab = GlobalCanvas::Prefabs().CollectionCellPrefab;
    _grid->gridCellInstantiated = [this](engine::RecycledList& scroller, engine::ListCell& cell) {
        GridCellInstantiated(scroller, cell);
    };
    // The lists must be there before the tab is opened, or SelectCell would find no entries and
    // leave the index at -1.
    BuildLists();
    ChangeTab(std::string(CollectionTab::PuzzleItem));
    SelectCell(0);
}

// Appends without clearing, so it is meant to run once per model; a second run would double the
// entries. A master table that is absent leaves its catalogue empty.
void CollectionModel::BuildLists() {
    UserSave& user = *UserManager::Instance().User;
    const auto& master = Tarka::Setting::MasterData::Instance().Master();
    if (master.PuzzleItem) {
        for (const auto& row : master.PuzzleItem->Array())
            _puzzleItems.push_back({row->id, user.Achievement->FoundPuzzleItem.GetCount(row->id) > 0, false});
    }
    if (master.Deco) {
        for (const auto& row : master.Deco->Array())
            _decos.push_back(
                {*row, user.ManagedItem->GetCount(static_cast<std::int32_t>(ItemType::Deco), row->id) > 0});
    }
    if (master.LocationSkin) {
        for (const auto& row : master.LocationSkin->Array())
            _locations.push_back({*row, user.GetItemCount(ItemType::LocationSkin, row->id) > 0});
    }
    if (master.Character) {
        for (const auto& row : master.Character->Array()) {
            // A resident without a record gets one at level 0.
            const CharacterSaveData& record = user.Character->GetCharacter(row->id);
            _characters.push_back({*row, record.FriendshipLevel(), record.IsProfileUnlocked()});
        }
    }
}

void CollectionModel::ChangeTab(const std::string& tabName) {
    // Set before the name goes out, so that a listener reloading the grid already gets the new
    // tab's count and entries. The index is still the old tab's at that moment, and SelectCell
    // then puts it right.
    _currentTab = CollectionTab::NameToType(tabName);
    _onChangeTab.OnNext(tabName);
    SelectCell(0);
}

// Gives the bound for the list that SelectCell and GridCellUpdated index, so the three switches
// must pair tabs and lists alike.
std::int32_t CollectionModel::NumberOfData() {
    switch (_currentTab) {
        case TabType::Deco:
            return Count(_decos);
        case TabType::Location:
            return Count(_locations);
        case TabType::Character:
            return Count(_characters);
        default:
            return Count(_puzzleItems);
    }
}

void CollectionModel::SelectCell(std::int32_t index) {
    const std::int32_t count = NumberOfData();
    if (count == 0) {
        _currentIndex = -1;
        return;
    }
    // An index outside the tab keeps the present selection: with 12 entries, 12 is ignored and 11
    // is the last accepted.
    if (index < 0 || index >= count) return;
    const auto at = static_cast<std::size_t>(index);
    switch (_currentTab) {
        case TabType::Deco:
            _onSelectDeco.OnNext(_decos[at]);
            break;
        case TabType::Location:
            _onSelectLocation.OnNext(_locations[at]);
            break;
        case TabType::Character:
            _onSelectCharacter.OnNext(_characters[at]);
            break;
        default:
            _onSelectPuzzleItem.OnNext(_puzzleItems[at]);
            break;
    }
    // Stored after the entry is published and before the index is, so pane listeners still see the
    // old index and cells see the new one. Choosing the same entry again publishes it again.
    _currentIndex = index;
    _onSelectCell.OnNext(index);
}

void CollectionModel::GridCellUpdated(engine::RecycledList&, engine::ListCell& cellView,
                                      std::int32_t dataIndex) {
    auto* cell = dynamic_cast<CollectionCell*>(&cellView);
    if (!cell || dataIndex < 0 || dataIndex >= NumberOfData()) return;
    const auto at = static_cast<std::size_t>(dataIndex);
    switch (_currentTab) {
        case TabType::Deco:
            cell->SetDeco(_decos[at]);
            break;
        case TabType::Location:
            cell->SetLocation(_locations[at]);
            break;
        case TabType::Character:
            cell->SetCharacter(_characters[at]);
            break;
        default:
            cell->SetPuzzleItem(_puzzleItems[at]);
            break;
    }
    // Taking another entry publishes nothing, so a reused cell has to be told the selection here
    // or it would keep its former frame.
    cell->SelectCell(_currentIndex);
}

void CollectionModel::GridCellInstantiated(engine::RecycledList&, engine::ListCell& cellView) {
    auto* cell = dynamic_cast<CollectionCell*>(&cellView);
    if (!cell) return;
    // The tap goes to the model and not to the frame: SelectCell publishes the index, and through
    // the second subscription the old and the new cell both update.
    SubscribeCell(*cell, cell->OnSelectCell(), [this](std::int32_t index) { SelectCell(index); });
    SubscribeCell(*cell, _onSelectCell.AsObservable(),
                  [cell](std::int32_t index) { cell->SelectCell(index); });
}

void CollectionModel::ShowCharacterInfo() {
    // The index is checked as well as the tab, since an empty catalogue leaves it at -1.
    if (_currentTab != TabType::Character || _currentIndex < 0 || _currentIndex >= Count(_characters)) return;
    // Copied out so that the callback does not depend on the list.
    const std::int32_t id = _characters[static_cast<std::size_t>(_currentIndex)].Master.id;
    GlobalCanvas::UIStack().Open<CharacterRewardDialog>(
        GlobalCanvas::Prefabs().CharacterRewardDialog,
        [id](CharacterRewardDialog& dialog) { dialog.Show(id); });
}
