/*
 * Sorts what the player holds into three lists, field decos, water decos and location looks, and
 * serves the one the current tab names to a single grid. Init builds the lists once and opens the
 * field tab. ChangeTab switches the list and resets the focus, and SelectCell announces the
 * focused entry on a deco or a location subject. Size, cell template and cell contents all depend
 * on the current tab, so they must agree on it.
 */
#include "town/storeroom/StoreRoomModel.h"

#include <algorithm>

#include "app/grid/SelectableCell.h"
#include "app/stack/GlobalCanvas.h"
#include "engine/core/Ref.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/puzzle/SpotSave.h"
#include "town/TownMaster.h"
#include "town/skin/LocationSkinCell.h"
#include "town/storeroom/StoreRoomCell.h"

namespace {

// A location is the player's once they hold one of its spots.
bool HoldsLocation(const SpotSave& spots, std::int32_t locationId) {
    const auto& table = town::Tables().Spot;
    // Without a spot table no location counts as held.
    if (!table) return false;
    return std::ranges::any_of(table->Array(), [&](const auto& spot) {
        return spot->location_id == locationId && spots.HasSpot(spot->id);
    });
}

}  // namespace

void StoreRoomModel::Init() {
    Grid.Delegate = this;
    // Asked through a callback because the cell template differs between the deco tabs and the
    // location tab.
    Grid.getGridContentCell = [this] { return GetGridCellContent(); };
    Grid.gridCellInstantiated = [this](engine::RecycledList& scroller, engine::ListCell& cell) {
        GridCellInstantiated(scroller, cell);
    };
    if (const auto& decos = town::Tables().Deco) {
        for (const auto& row : decos->Array()) {
            // Decos missing from AllDeco are skipped; both deco maps have to be filled before
            // Init.
            const std::int32_t* owned = AllDeco.get(row->id);
            if (!owned) continue;
            const std::int32_t* available = AvailableDeco.get(row->id);
            StoreRoomData cell{row, *owned, available ? *available : 0};
            // Stays null for a deco type that has no tab, and such a deco is dropped below.
            std::vector<StoreRoomData>* list = nullptr;
            if (row->deco_type == static_cast<std::int32_t>(DecoType::Field)) {
                // Set before the stock check, so a tab can tell owning none from having none left.
                // Three owned with none available sets the flag but adds no entry.
                _existFieldDeco = true;
                list = &_fieldDecoList;
            } else if (row->deco_type == static_cast<std::int32_t>(DecoType::Water)) {
                _existWaterDeco = true;
                list = &_waterDecoList;
            }
            if (list && cell.Stock > 0) list->push_back(std::move(cell));
        }
    }
    const UserSave& user = *UserManager::Instance().User;
    // Default looks of all held locations come first, then the owned skins, so a location's looks
    // are not side by side. IsSelected is not set for either.
    if (const auto& locations = town::Tables().Location) {
        for (const auto& row : locations->Array()) {
            if (HoldsLocation(*user.Spot, row->id))
                _locationList.push_back({.Master = nullptr, .LocationId = row->id, .IsDefault = true});
        }
    }
    if (const auto& skins = town::Tables().LocationSkin) {
        for (const auto& row : skins->Array()) {
            // A skin is listed by its count alone, without asking whether its location is held.
            if (user.ManagedItem->LocationSkin.GetCount(row->id) > 0)
                _locationList.push_back({.Master = row, .LocationId = row->location_id, .IsDefault = false});
        }
    }
    // Comes last, since it reads the sizes of the finished lists.
    ChangeTab(TabNameField);
}

// An unknown name keeps the previous tab type, but the event still goes out with the name as
// given.
void StoreRoomModel::ChangeTab(const std::string& tabName) {
    if (tabName == TabNameField)
        _currentType = StoreRoomTabType::Field;
    else if (tabName == TabNameWater)
        _currentType = StoreRoomTabType::Water;
    else if (tabName == TabNameBuilding)
        _currentType = StoreRoomTabType::Location;
    // Stays false on the location tab, which has no such flag.
    bool exist = false;
    if (_currentType == StoreRoomTabType::Field) exist = _existFieldDeco;
    if (_currentType == StoreRoomTabType::Water) exist = _existWaterDeco;
    // The type is already switched here, so ListSize counts the new tab. Listeners hear of the tab
    // before its first entry is focused.
    _onChangeTab.OnNext({tabName, _currentType, ListSize() == 0, exist});
    SelectCell(0);
}

const std::vector<StoreRoomModel::StoreRoomData>* StoreRoomModel::DecoList() const {
    switch (_currentType) {
        case StoreRoomTabType::Field:
            return &_fieldDecoList;
        case StoreRoomTabType::Water:
            return &_waterDecoList;
        default:
            // Null means the location tab, and callers use it to choose the location list instead.
            return nullptr;
    }
}

std::int32_t StoreRoomModel::ListSize() const {
    const auto* decos = DecoList();
    return static_cast<std::int32_t>(decos ? decos->size() : _locationList.size());
}

// An index outside the list is still stored and announced, with an empty value. That is how an
// empty tab clears the detail: ChangeTab calls this with 0 while the size is 0.
void StoreRoomModel::SelectCell(std::int32_t index) {
    _selectIndex = index;
    const bool inList = index >= 0 && index < ListSize();
    const auto at = static_cast<std::size_t>(index);
    if (const auto* decos = DecoList()) {
        _onSelectCell.OnNext(inList ? std::optional<StoreRoomData>((*decos)[at]) : std::nullopt);
    } else {
        _onSelectLocationCell.OnNext(inList ? std::optional<LocationSkinCellData>(_locationList[at])
                                            : std::nullopt);
    }
    // The plain index goes to the cells of either kind, so they can follow the focus without
    // knowing the tab.
    _onSelectSelectable.OnNext(index);
}

void StoreRoomModel::StartPlace() {
    const auto* decos = DecoList();
    // Only decos can be placed, so the location tab and an index outside the list do nothing.
    if (!decos || _selectIndex < 0 || static_cast<std::size_t>(_selectIndex) >= decos->size()) return;
    _onStartPlace.OnNext((*decos)[static_cast<std::size_t>(_selectIndex)].Master->id);
}

std::string StoreRoomModel::GetGridCellContent() const {
    const Nimbel::UI::PrefabRegister& slots = Nimbel::UI::GlobalCanvas::Prefabs();
    return _currentType == StoreRoomTabType::Location ? slots.LocationSkinCellPrefab
                                                      : slots.StoreRoomCellPrefab;
}

std::int32_t StoreRoomModel::NumberOfData() {
    return ListSize();
}

void StoreRoomModel::GridCellUpdated(engine::RecycledList&, engine::ListCell& view, std::int32_t dataIndex) {
    // Both cell kinds are reached through SelectableCell here; the exact kind matters only for the
    // data below.
    auto* cell = dynamic_cast<SelectableCell*>(&view);
    if (!cell || dataIndex < 0 || dataIndex >= ListSize()) return;
    cell->SelectCell(_selectIndex);
    const auto at = static_cast<std::size_t>(dataIndex);
    if (const auto* decos = DecoList()) {
        // The cast also guards against a cell of the other kind, which is then left without new
        // data.
        if (auto* deco = dynamic_cast<StoreRoomCell*>(cell)) deco->SetData((*decos)[at]);
    } else if (auto* skin = dynamic_cast<LocationSkinCell*>(cell)) {
        skin->SetData(_locationList[at]);
    }
    cell->SelectCell(_selectIndex);
}

void StoreRoomModel::GridCellInstantiated(engine::RecycledList&, engine::ListCell& view) {
    auto* cell = dynamic_cast<SelectableCell*>(&view);
    if (!cell) return;
    // A tap changes the model first, and the cells hear of it through the subject below, so the
    // old focus is updated along with the new one.
    SubscribeCell(*cell, cell->OnSelectCell(), [this](std::int32_t index) { SelectCell(index); });
    // The callback keeps a Ref and looks the cell up on each event, so a cell that is gone gets no
    // call.
    engine::Ref<SelectableCell> held(cell);
    SubscribeCell(*cell, _onSelectSelectable.AsObservable(), [held](std::int32_t index) {
        if (SelectableCell* alive = held.Get()) alive->SelectCell(index);
    });
}
