/*
 * Keeps the list of looks for one location and two separate positions in it: the focus, which
 * follows taps, and the current look, which moves only through ChangeSkin. Init fills the list and
 * focuses the default, and each focus or change goes out through subjects. The grid reads the list
 * back through the delegate methods.
 */
#include "town/skin/LocationSkinModel.h"

#include "app/stack/GlobalCanvas.h"
#include "engine/core/Ref.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "town/TownMaster.h"
#include "town/skin/LocationSkinCell.h"

void LocationSkinModel::Init() {
    Grid.Delegate = this;
    Grid.CellViewPrefab = Nimbel::UI::GlobalCanvas::Prefabs().LocationSkinCellPrefab;
    Grid.gridCellInstantiated = [this](engine::RecycledList& scroller, engine::ListCell& cell) {
        GridCellInstantiated(scroller, cell);
    };
    // The default is added unconditionally, so index 0 exists for the first SelectCell. Init
    // appends to the list and is meant to run once per model.
    _dataList.push_back({.Master = nullptr, .LocationId = LocationId, .IsDefault = true});
    const ManagedItem& items = *UserManager::Instance().User->ManagedItem;
    if (const auto& skins = town::Tables().LocationSkin) {
        for (const auto& row : skins->Array()) {
            if (row->location_id != LocationId || items.LocationSkin.GetCount(row->id) <= 0) continue;
            _dataList.push_back({.Master = row, .LocationId = row->location_id, .IsDefault = false});
        }
    }
    // The marks are set before the first focus is announced, because that announcement carries a
    // copy of the row's IsSelected.
    UpdateSelectedSkin(CurrentSkinId);
    SelectCell(0);
}

void LocationSkinModel::UpdateSelectedSkin(std::int32_t skinId) {
    // Every row is recomputed, which clears the old mark too. An id that is not listed leaves no
    // row marked.
    for (LocationSkinCellData& data : _dataList) data.IsSelected = data.SkinId() == skinId;
}

void LocationSkinModel::SelectCell(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _dataList.size()) return;
    // Stored before the events, since the first one can draw the grid and GridCellUpdated reads
    // it.
    _currentIndex = index;
    _onSelectSkin.OnNext(_dataList[static_cast<std::size_t>(index)]);
    _onSelectCell.OnNext(index);
}

void LocationSkinModel::ChangeSkin() {
    if (static_cast<std::size_t>(_currentIndex) >= _dataList.size()) return;
    const LocationSkinCellData& focused = _dataList[static_cast<std::size_t>(_currentIndex)];
    CurrentSkinId = focused.SkinId();
    UpdateSelectedSkin(CurrentSkinId);
    // Sent after the marks are updated, so receivers see IsSelected as true.
    _onChangeSkin.OnNext(_dataList[static_cast<std::size_t>(_currentIndex)]);
}

std::int32_t LocationSkinModel::NumberOfData() {
    return static_cast<std::int32_t>(_dataList.size());
}

void LocationSkinModel::GridCellUpdated(engine::RecycledList&, engine::ListCell& view,
                                        std::int32_t dataIndex) {
    auto* cell = dynamic_cast<LocationSkinCell*>(&view);
    if (!cell || dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= _dataList.size()) return;
    cell->SetData(_dataList[static_cast<std::size_t>(dataIndex)]);
    cell->SelectCell(_currentIndex);
}

void LocationSkinModel::GridCellInstantiated(engine::RecycledList&, engine::ListCell& view) {
    auto* cell = dynamic_cast<LocationSkinCell*>(&view);
    if (!cell) return;
    SubscribeCell(*cell, cell->OnSelectCell(), [this](std::int32_t index) { SelectCell(index); });
    engine::Ref<LocationSkinCell> held(cell);
    SubscribeCell(*cell, _onSelectCell.AsObservable(), [held](std::int32_t index) {
        if (LocationSkinCell* alive = held.Get()) alive->SelectCell(index);
    });
}
