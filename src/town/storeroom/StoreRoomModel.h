#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/grid/GridCellIndex.h"
#include "app/grid/IGridCellDelegate.h"
#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "masterdata/DecoMaster.h"
#include "store/ItemCount.h"
#include "town/skin/LocationSkinCellData.h"
#include "town/storeroom/StoreRoomTabType.h"

// The store room's state: the decos the player owns and has not placed, by ground, and the locations and
// skins the player owns, with the cell in focus and the choice of a deco to place. Every opening builds
// its lists from the counts as they are then.
class StoreRoomModel : public BaseModel, public IGridCellDelegate {
public:
    static constexpr const char* TabNameField = "Field";
    static constexpr const char* TabNameWater = "Water";
    static constexpr const char* TabNameBuilding = "Location";
    static constexpr std::int32_t Columns = 5;
    static constexpr float CellSize = 247;
    static constexpr float Margin = 15;

    // One deco cell: how many are owned, and how many are free to place.
    struct StoreRoomData {
        std::shared_ptr<const DecoMaster> Master;
        std::int32_t TotalCount = 0;
        std::int32_t Stock = 0;
    };
    // A tab change: the name asked for, the tab open now, whether its list is empty, and whether the player
    // owns any deco of its ground at all (never for Location).
    struct TabData {
        std::string TabName;
        StoreRoomTabType TabType = StoreRoomTabType::Field;
        bool IsEmpty = true;
        bool Exist = false;
    };

    // Owned and free counts by deco id, handed over before Init.
    ItemCount::Map AllDeco;
    ItemCount::Map AvailableDeco;
    // The list's data source.
    GridCellIndex Grid{Columns, {CellSize, CellSize}, Margin};

    // Builds the lists and opens the Field tab.
    void Init() override;
    // An unknown name keeps the open tab; the change is published with the name as given, and the first
    // cell takes the focus.
    void ChangeTab(const std::string& tabName);
    // An index past the list's end puts nothing in focus.
    void SelectCell(std::int32_t index);
    // In Field or Water, with a deco in focus: asks to place it.
    void StartPlace();
    // The Location tab changes no look.
    void ChangeSkin() {}

    StoreRoomTabType CurrentType() const { return _currentType; }
    std::int32_t SelectIndex() const { return _selectIndex; }
    const std::vector<StoreRoomData>& FieldDecoList() const { return _fieldDecoList; }
    const std::vector<StoreRoomData>& WaterDecoList() const { return _waterDecoList; }
    const std::vector<LocationSkinCellData>& LocationList() const { return _locationList; }
    // The template of the open tab's inner cells.
    std::string GetGridCellContent() const;

    // The deco id to place.
    engine::Observable<std::int32_t> OnStartPlace() const { return _onStartPlace.AsObservable(); }
    engine::Observable<TabData> OnChangeTab() const { return _onChangeTab.AsObservable(); }
    engine::Observable<std::optional<StoreRoomData>> OnSelectCell() const {
        return _onSelectCell.AsObservable();
    }
    engine::Observable<std::int32_t> OnSelectSelectable() const { return _onSelectSelectable.AsObservable(); }
    engine::Observable<std::optional<LocationSkinCellData>> OnSelectLocationCell() const {
        return _onSelectLocationCell.AsObservable();
    }

    std::int32_t NumberOfData() override;
    void GridCellUpdated(engine::RecycledList& scroller, engine::ListCell& cell,
                         std::int32_t dataIndex) override;
    // A new inner cell's tap puts its item in focus, and it follows the focus while it lives.
    void GridCellInstantiated(engine::RecycledList& scroller, engine::ListCell& cell);

private:
    const std::vector<StoreRoomData>* DecoList() const;
    std::int32_t ListSize() const;

    std::vector<StoreRoomData> _fieldDecoList;
    std::vector<StoreRoomData> _waterDecoList;
    std::vector<LocationSkinCellData> _locationList;
    StoreRoomTabType _currentType = StoreRoomTabType::Field;
    std::int32_t _selectIndex = 0;
    bool _existFieldDeco = false;
    bool _existWaterDeco = false;
    engine::Subject<std::int32_t> _onStartPlace;
    engine::Subject<TabData> _onChangeTab;
    engine::Subject<std::optional<StoreRoomData>> _onSelectCell;
    engine::Subject<std::int32_t> _onSelectSelectable;
    engine::Subject<std::optional<LocationSkinCellData>> _onSelectLocationCell;
};
