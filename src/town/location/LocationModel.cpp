/*
 * Turns a location's spot rows and the player's save into list cells, then handles selecting one
 * and starting its stage. Init fills _data, raises the opening events and ends in SelectCell, so
 * subscribers have to be attached before it runs. The same zero-based index into _data serves the
 * list, the cells' taps, the mark and _selectedIndex. SelectCell alone moves that index and
 * announces it twice: with the cell's data and with the bare index. EnterStage and ShowReward read
 * the selection back through EnterableCell.
 */
#include "town/location/LocationModel.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "app/toolkit/ExtensionMethod.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/puzzle/PuzzleModeSave.h"
#include "playerdata/puzzle/SpotSave.h"
#include "town/TownMaster.h"
#include "town/location/LocationCell.h"
#include "town/location/LocationRewardDialog.h"

using Tarka::Setting::MasterData;

// Meant to run once per model: it appends to _data and completes _onInit, and _onMarkSpot too when
// a mark is found.
void LocationModel::Init() {
    UserSave& user = *UserManager::Instance().User;
    const SpotSave& spots = *user.Spot;
    for (const auto& spot : MasterData::GetSpots(LocationId)) {
        LocationCellData cell;
        cell.SpotId = spot->id;
        // A spot not held skips this block but is still appended below, so the indices keep
        // matching the order of the master rows.
        if (spots.HasSpot(spot->id)) {
            const SpotSave::Progress progress = spots.GetProgress(spot->id);
            // A held spot whose stage row is missing keeps stage 0, with no cost or rewards.
            if (const auto stage = MasterData::GetStage(spot->id, progress.Level)) {
                cell.StageId = stage->id;
                cell.RequiredHeart = stage->required_count;
                cell.RewardList = CreateDropItemList(MasterData::GetSpotStageDropGroup(*stage));
            }
            cell.PlayCount = progress.PlayCount;
            cell.StageLevel = progress.Level;
            // The goal lies on the next level's row: a spot at level 2 shows the required plays of
            // level 3. Without a next row the goal is 0.
            const auto next = MasterData::GetStage(spot->id, progress.Level + 1);
            cell.PlayCountMax = next ? next->required_play_count : 0;
            cell.ModeType = user.PuzzleMode->GetPuzzleMode(spot->id);
            cell.IsNewLocation = spots.IsNewSpot(spot->id);
            cell.ResourceId = spot->resource_id;
        }
        _data.push_back(std::move(cell));
    }
    // Raised after the loop, so a handler can already read the full list through Data().
    _onInit.OnNext(LocationId);
    _onInit.OnCompleted();

    // Stays 0 without a mark, or when the marked spot is not in this location.
    std::int32_t first = 0;
    if (MarkSpotId > 0) {
        const auto marked = std::ranges::find_if(
            _data, [this](const LocationCellData& cell) { return cell.SpotId == MarkSpotId; });
        if (marked != _data.end()) {
            first = static_cast<std::int32_t>(marked - _data.begin());
            // The event carries the list index, not the spot id, and fires for a locked cell too,
            // since the lock is checked later in SelectCell.
            _onMarkSpot.OnNext(first);
            _onMarkSpot.OnCompleted();
        }
    }
    // An empty list or a locked cell at this index leaves the selection at -1; no other cell is
    // tried.
    SelectCell(first);
}

// First converts the rows to items, then picks them kind by kind.
std::vector<ItemData> LocationModel::CreateDropItemList(
    const std::vector<std::shared_ptr<const SpotDropGroupMaster>>& drops) {
    std::vector<ItemData> items;
    const auto& table = town::Tables().Item;
    for (const auto& drop : drops) {
        if (!drop) continue;
        items.push_back(
            Nimbel::ExtensionMethod::ToItemData(town::FindRow(table, drop->drop_item_id), drop->drop_count));
    }
    std::vector<ItemData> shown;
    constexpr std::array order{ItemType::Material, ItemType::Present, ItemType::Heart, ItemType::Ruby};
    // One pass per kind keeps the rows' order within it. With materials, a ruby and a heart mixed
    // in the rows, the materials come first, then the heart, then the ruby.
    for (const ItemType type : order) {
        for (const ItemData& item : items) {
            // Tested before each push, so the result cannot grow past the limit, and a sixth item
            // ends both loops.
            if (shown.size() == MaxRewards) return shown;
            if (item.Type == type) shown.push_back(item);
        }
    }
    return shown;
}

// Used by Init and by the cells' taps. Choosing the cell that is already selected raises both
// events again.
void LocationModel::SelectCell(std::int32_t dataIndex) {
    if (dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= _data.size()) return;
    LocationCellData& cell = _data[static_cast<std::size_t>(dataIndex)];
    if (cell.IsLocked()) return;
    UserSave& user = *UserManager::Instance().User;
    if (user.Spot->IsNewSpot(cell.SpotId)) {
        user.Spot->RemoveFromNewSpotList(cell.SpotId);
        (void)user.Save();
        // Cleared before the events below, so the copy handed to _onSelectSpot no longer counts as
        // new.
        cell.IsNewLocation = false;
    }
    // Stored before the events, so a handler that asks for SelectedIndex or EnterableCell gets the
    // new selection.
    _selectedIndex = dataIndex;
    _onSelectSpot.OnNext(cell);
    _onSelectCell.OnNext(dataIndex);
}

// The pointer refers into _data and holds while that vector is unchanged. The starting index of -1
// gives null.
const LocationCellData* LocationModel::EnterableCell() const {
    if (_selectedIndex < 0 || static_cast<std::size_t>(_selectedIndex) >= _data.size()) return nullptr;
    const LocationCellData& cell = _data[static_cast<std::size_t>(_selectedIndex)];
    return cell.CanEnter() ? &cell : nullptr;
}

void LocationModel::EnterStage() {
    const LocationCellData* cell = EnterableCell();
    if (!cell) return;
    const std::int32_t hearts = UserManager::Instance().User->Heart->CalcCurrentStamina();
    // Having exactly the required hearts is enough: 3 hearts enter a stage that costs 3.
    if (hearts < cell->RequiredHeart) {
        Nimbel::UI::GlobalCanvas::ShowMessage("", TextManager::Get("ui_heart_shortage_body"), nullptr,
                                              Nimbel::UI::GlobalCanvas::PopupType::Small);
        return;
    }
    // The hearts are taken once the puzzle starts.
    SceneTransitionManager::Instance().TransitionToPuzzle(cell->StageId, cell->ModeType, 0);
}

void LocationModel::ShowReward() {
    const LocationCellData* cell = EnterableCell();
    if (!cell) return;
    // Nothing waits on its answer: the dialog leaves by itself and changes nothing.
    LocationRewardDialog::ShowAsync(cell->StageId).Forget();
}

std::int32_t LocationModel::GetNumberOfCells(engine::RecycledList&) {
    return static_cast<std::int32_t>(_data.size());
}

float LocationModel::GetCellViewSize(engine::RecycledList&, std::int32_t) {
    return CellSize;
}

// Throws when the prefab has no LocationCell, and at() throws for an index outside the list, so
// neither error shows up as a blank cell.
engine::ListCell& LocationModel::GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                             std::int32_t) {
    engine::ListCell& view = list.GetCellView(Nimbel::UI::GlobalCanvas::Prefabs().LocationCellPrefab);
    auto* cell = dynamic_cast<LocationCell*>(&view);
    if (!cell) throw std::logic_error("the location cell template carries no LocationCell");
    cell->SetDataIndex(dataIndex);
    cell->SetData(_data.at(static_cast<std::size_t>(dataIndex)));
    // A recycled cell shows the current selection.
    cell->SelectCell(_selectedIndex);
    return view;
}

// Wiring is done once per created view, not in GetCellView, where a reused view would gain another
// subscription each time it is shown.
void LocationModel::CellViewInstantiated(engine::RecycledList&, engine::ListCell& view) {
    auto* cell = dynamic_cast<LocationCell*>(&view);
    if (!cell) return;
    SubscribeCell(*cell, cell->OnSelectCell(), [this](std::int32_t index) { SelectCell(index); });
    // The handler keeps a Ref and tests it on each call, so a selection raised after the cell is
    // gone is ignored.
    engine::Ref<LocationCell> held(cell);
    SubscribeCell(*cell, _onSelectCell.AsObservable(), [held](std::int32_t index) {
        if (LocationCell* alive = held.Get()) alive->SelectCell(index);
    });
}
