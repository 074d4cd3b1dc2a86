#pragma once

#include <cstdint>
#include <vector>

#include "app/grid/GridCellIndex.h"
#include "app/grid/IGridCellDelegate.h"
#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "town/skin/LocationSkinCellData.h"

// The skin picker of one location: its default look and the skins the player owns, the one in focus (the
// last tapped) and the current look. A change is only announced; nothing is saved here.
class LocationSkinModel : public BaseModel, public IGridCellDelegate {
public:
    static constexpr std::int32_t Columns = 3;
    static constexpr float CellSize = 247;
    static constexpr float Margin = 10;

    // Set before Init.
    std::int32_t LocationId = 0;
    // 0 for the default look.
    std::int32_t CurrentSkinId = 0;
    // The list's data source.
    GridCellIndex Grid{Columns, {CellSize, CellSize}, Margin};

    // Lists the looks, the default first and in focus.
    void Init() override;
    void UpdateSelectedSkin(std::int32_t skinId);
    // Nothing for an index outside the list.
    void SelectCell(std::int32_t index);
    // The look in focus becomes the current one.
    void ChangeSkin();

    const std::vector<LocationSkinCellData>& DataList() const { return _dataList; }
    std::int32_t CurrentIndex() const { return _currentIndex; }

    engine::Observable<LocationSkinCellData> OnSelectSkin() const { return _onSelectSkin.AsObservable(); }
    engine::Observable<std::int32_t> OnSelectCell() const { return _onSelectCell.AsObservable(); }
    engine::Observable<LocationSkinCellData> OnChangeSkin() const { return _onChangeSkin.AsObservable(); }

    std::int32_t NumberOfData() override;
    void GridCellUpdated(engine::RecycledList& scroller, engine::ListCell& cell,
                         std::int32_t dataIndex) override;
    // A new inner cell's tap puts its look in focus, and it follows the focus while it lives.
    void GridCellInstantiated(engine::RecycledList& scroller, engine::ListCell& cell);

private:
    std::vector<LocationSkinCellData> _dataList;
    std::int32_t _currentIndex = 0;
    engine::Subject<LocationSkinCellData> _onSelectSkin;
    engine::Subject<std::int32_t> _onSelectCell;
    engine::Subject<LocationSkinCellData> _onChangeSkin;
};
