/*
 * Holds the inventory's items and answers both of its lists. Init takes the owned items and calls
 * ChangeTab, which sets the current tab and then publishes it. GetList turns that tab into one
 * vector, and the counts, the cells and the detail all read through it. An index therefore has a
 * meaning only for the tab that is current when it is used.
 */
#include "shop/inventory/InventoryModel.h"

#include <stdexcept>

#include "app/grid/SelectableCell.h"
#include "app/stack/GlobalCanvas.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "shop/inventory/InventoryBoosterCell.h"
#include "shop/inventory/InventoryCell.h"
#include "shop/inventory/InventoryDetail.h"

using Nimbel::UI::GlobalCanvas;

InventoryModel::InventoryModel()
    : _gridCellIndex(std::make_shared<GridCellIndex>(GridCount, engine::Vector2{GridCellSize, GridCellSize},
                                                     GridMargin)) {}

void InventoryModel::Init() {
    // The lambda holds a bare this, so the adapter must not call it once this model is gone.
    _gridCellIndex->gridCellInstantiated = [this](engine::RecycledList& scroller, engine::ListCell& cell) {
        GridCellInstantiated(scroller, cell);
    };
    _gridCellIndex->Delegate = this;
    _gridCellIndex->CellViewPrefab = GlobalCanvas::Prefabs().InventoryCell;
    const ManagedItem& items = *UserManager::Instance().User->ManagedItem;
    _boosters = items.GetBoosters();
    _materials = items.GetMaterials();
    // Comes last because the change it publishes says whether the tab is empty, which is judged
    // from the vectors just filled.
    ChangeTab(std::string(TabBooster));
}

void InventoryModel::ChangeTab(const std::string& tabName) {
    if (tabName == TabBooster) _currentTab = TabType::Booster;
    if (tabName == TabMaterial) _currentTab = TabType::Material;
    if (tabName == TabEvent) _currentTab = TabType::Event;
    // Both flags come from the tab now current, not from the name: with wood owned and Material
    // current, "Seasonal" publishes {"Seasonal", false, false}.
    _onReloadData.OnNext({tabName, _currentTab == TabType::Booster, GetList().empty()});
}

const std::vector<ItemData>& InventoryModel::GetList() const {
    switch (_currentTab) {
        case TabType::Booster:
            return _boosters;
        case TabType::Material:
            return _materials;
        default:
            // Event lands here. No method of this class fills _eventItems, so that tab stays
            // empty.
            return _eventItems;
    }
}

void InventoryModel::ShowItemDetail(std::int32_t index) {
    const std::vector<ItemData>& list = GetList();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    // The lambda below refers to this local copy, which lasts only until this call returns, so the
    // callback must not be kept for later.
    const ItemData item = list[static_cast<std::size_t>(index)];
    GlobalCanvas::UIStack().Open<InventoryDetail>(GlobalCanvas::Prefabs().InventoryDetailDialog,
                                                  [&item](InventoryDetail& detail) { detail.Show(item); });
}

std::int32_t InventoryModel::GetNumberOfCells(engine::RecycledList&) {
    return static_cast<std::int32_t>(GetList().size());
}

float InventoryModel::GetCellViewSize(engine::RecycledList&, std::int32_t) {
    return BoosterCellHeight;
}

engine::ListCell& InventoryModel::GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                              std::int32_t) {
    engine::ListCell& view = list.GetCellView(GlobalCanvas::Prefabs().InventoryBoosterCell);
    auto* cell = dynamic_cast<InventoryBoosterCell*>(&view);
    if (!cell) throw std::logic_error("the booster row template carries no InventoryBoosterCell");
    // at() throws std::out_of_range for an index past the current tab's end. A negative one turns
    // into a huge value in the cast and throws as well.
    cell->SetItem(GetList().at(static_cast<std::size_t>(dataIndex)));
    return view;
}

void InventoryModel::GridCellUpdated(engine::RecycledList&, engine::ListCell& view, std::int32_t dataIndex) {
    auto* cell = dynamic_cast<InventoryCell*>(&view);
    const std::vector<ItemData>& list = GetList();
    // Unlike a booster row, a grid cell of another type or with an index out of range is passed
    // over and keeps what it showed.
    if (!cell || dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= list.size()) return;
    cell->SetItem(list[static_cast<std::size_t>(dataIndex)]);
}

void InventoryModel::GridCellInstantiated(engine::RecycledList&, engine::ListCell& view) {
    auto* cell = dynamic_cast<SelectableCell*>(&view);
    if (!cell) return;
    // The index arrives with each tap instead of being captured here, so the subscription stays
    // right when the cell is given another item.
    SubscribeCell(*cell, cell->OnSelectCell(), [this](std::int32_t index) { ShowItemDetail(index); });
}
