#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/grid/GridCellIndex.h"
#include "app/grid/IGridCellDelegate.h"
#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "progression/collection/CollectionCellData.h"
#include "progression/collection/CollectionTab.h"

// The collection book's state: its four catalogues, read from the player's records and the master tables
// once per opening, the current tab and the selected entry. It feeds the grid through its adapter, five
// cells a row.
class CollectionModel : public BaseModel, public IGridCellDelegate {
public:
    static constexpr std::int32_t GridCount = 5;
    static constexpr float CellSize = 247;
    static constexpr float Margin = 10;

    CollectionModel();

    // Builds the lists and opens the puzzle items' tab on its first entry.
    void Init() override;
    // Makes the named tab current, publishes its name and selects its first entry.
    void ChangeTab(const std::string& tabName);
    // Selects an entry of the current tab and publishes it; an empty tab selects nothing (-1) and
    // publishes nothing.
    void SelectCell(std::int32_t index);
    // The friendship dialog of the selected resident; nothing on another tab or with none selected.
    void ShowCharacterInfo();

    CollectionTab::TabType CurrentTab() const { return _currentTab; }
    std::int32_t CurrentIndex() const { return _currentIndex; }
    const std::vector<CollectionCellData::PuzzleItem>& PuzzleItems() const { return _puzzleItems; }
    const std::vector<CollectionCellData::Deco>& Decos() const { return _decos; }
    const std::vector<CollectionCellData::Location>& Locations() const { return _locations; }
    const std::vector<CollectionCellData::Character>& Characters() const { return _characters; }
    // The grid's data source, this model its delegate.
    GridCellIndex& Grid() { return *_grid; }

    engine::Observable<std::string> OnChangeTab() const { return _onChangeTab.AsObservable(); }
    engine::Observable<CollectionCellData::PuzzleItem> OnSelectPuzzleItem() const {
        return _onSelectPuzzleItem.AsObservable();
    }
    engine::Observable<CollectionCellData::Deco> OnSelectDeco() const { return _onSelectDeco.AsObservable(); }
    engine::Observable<CollectionCellData::Location> OnSelectLocation() const {
        return _onSelectLocation.AsObservable();
    }
    engine::Observable<CollectionCellData::Character> OnSelectCharacter() const {
        return _onSelectCharacter.AsObservable();
    }
    engine::Observable<std::int32_t> OnSelectCell() const { return _onSelectCell.AsObservable(); }

    std::int32_t NumberOfData() override;
    void GridCellUpdated(engine::RecycledList& scroller, engine::ListCell& cellView,
                         std::int32_t dataIndex) override;
    // Binds a new cell: its taps select, and it shows the selection while it lives.
    void GridCellInstantiated(engine::RecycledList& scroller, engine::ListCell& cellView);

private:
    void BuildLists();

    std::vector<CollectionCellData::PuzzleItem> _puzzleItems;
    std::vector<CollectionCellData::Deco> _decos;
    std::vector<CollectionCellData::Location> _locations;
    std::vector<CollectionCellData::Character> _characters;
    CollectionTab::TabType _currentTab = CollectionTab::TabType::PuzzleItem;
    std::int32_t _currentIndex = -1;
    std::unique_ptr<GridCellIndex> _grid;
    engine::Subject<std::string> _onChangeTab;
    engine::Subject<CollectionCellData::PuzzleItem> _onSelectPuzzleItem;
    engine::Subject<CollectionCellData::Deco> _onSelectDeco;
    engine::Subject<CollectionCellData::Location> _onSelectLocation;
    engine::Subject<CollectionCellData::Character> _onSelectCharacter;
    engine::Subject<std::int32_t> _onSelectCell;
};
