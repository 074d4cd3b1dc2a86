/*
 * Builds one cell per tutorial spot from the master tables, then lets just the guided spot through
 * selection and entry. The public fields have to be set before Init, which reads them to decide
 * the open cells, the first selection and the arrow. A cell's tap reaches SelectCell, whose events
 * go back to the cells and out to other subscribers; EnterStage then works on whatever is
 * selected.
 */
#include "tutorial/screens/TutorialLocationModel.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/stack/GlobalCanvas.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/Ref.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/tutorial/TutorialSave.h"
#include "town/location/LocationCell.h"

using Tarka::Setting::MasterData;

// Fills the cells and settles the selection before publishing anything, so a subscriber that asks
// for cells on the first event finds them ready.
void TutorialLocationModel::Init() {
    _data.clear();
    const auto& items = MasterData::Instance().Master().Item;
    for (const auto& spot : MasterData::GetTutorialSpots(LocationId)) {
        LocationCellData cell;
        cell.SpotId = spot->id;
        // A spot without a first stage still gets its cell, with no rewards and the default stage
        // id.
        if (const auto stage = MasterData::GetStage(spot->id, 1)) {
            cell.StageId = stage->id;
            for (const auto& drop : MasterData::GetSpotStageDropGroup(*stage)) {
                cell.RewardList.push_back(Nimbel::ExtensionMethod::ToItemData(
                    items ? items->ByID(drop->drop_item_id) : nullptr, drop->drop_count));
            }
        }
        // Level 1 shows a spot open, 0 closed. With spots 21, 22, 23 and 22 guided, a new spot
        // gives 1, 1, 1 and a known one 0, 1, 0.
        cell.StageLevel = IsNewSpot || spot->id == SpotId ? 1 : 0;
        cell.ModeType = PuzzleModeType::Word;
        cell.ResourceId = spot->resource_id;
        _data.push_back(std::move(cell));
    }
    _selectedIndex = 0;
    // Known spot 22 in that list gives index 1; if the guided spot is not listed, the selection
    // stays at 0.
    if (!IsNewSpot) {
        const auto guided = std::ranges::find_if(
            _data, [this](const LocationCellData& cell) { return cell.SpotId == SpotId; });
        if (guided != _data.end()) _selectedIndex = static_cast<std::int32_t>(guided - _data.begin());
    }
    _onInit.OnNext(LocationId);
    _onInit.OnCompleted();
    if (!_data.empty()) _onSelectSpot.OnNext(_data[static_cast<std::size_t>(_selectedIndex)]);
    // For a new spot this waits until SelectCell, because the arrow is on the guided cell first.
    if (!IsNewSpot) _onShowGuide.OnNext(engine::Unit{});
}

// The range is checked before the element is read, so callers may pass any index, even 0 for an
// empty list.
bool TutorialLocationModel::IsGuided(std::int32_t dataIndex) const {
    return dataIndex >= 0 && static_cast<std::size_t>(dataIndex) < _data.size() &&
           _data[static_cast<std::size_t>(dataIndex)].SpotId == SpotId;
}

// The new index is stored before the events go out, so a cell bound during them already sees the
// new selection.
void TutorialLocationModel::SelectCell(std::int32_t dataIndex) {
    if (dataIndex == _selectedIndex || !IsGuided(dataIndex)) return;
    _selectedIndex = dataIndex;
    _onSelectSpot.OnNext(_data[static_cast<std::size_t>(dataIndex)]);
    _onSelectCell.OnNext(dataIndex);
    _onShowGuide.OnNext(engine::Unit{});
}

// With a new spot the first cell starts selected; unless that is the guided one, go does nothing
// until SelectCell has moved the selection.
void TutorialLocationModel::EnterStage() {
    if (!IsGuided(_selectedIndex)) return;
    const LocationCellData cell = _data[static_cast<std::size_t>(_selectedIndex)];
    UserSave& user = *UserManager::Instance().User;
    // The step is passed before the scene goes, so a restart inside the stage does not repeat it.
    user.Tutorial->Next();
    (void)user.Save();
    SceneTransitionManager::Instance().TransitionToPuzzle(cell.StageId, cell.ModeType, PuzzleRule);
}

std::int32_t TutorialLocationModel::GetNumberOfCells(engine::RecycledList&) {
    return static_cast<std::int32_t>(_data.size());
}

float TutorialLocationModel::GetCellViewSize(engine::RecycledList&, std::int32_t) {
    return CellHeight;
}

// A view may have shown another row before, so index, data, frame and arrow are all set again on
// each binding.
engine::ListCell& TutorialLocationModel::GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                                     std::int32_t) {
    engine::ListCell& view = list.GetCellView(Nimbel::UI::GlobalCanvas::Prefabs().LocationCellPrefab);
    auto* cell = dynamic_cast<LocationCell*>(&view);
    if (!cell) throw std::logic_error("the location cell template carries no LocationCell");
    cell->SetDataIndex(dataIndex);
    cell->SetData(_data.at(static_cast<std::size_t>(dataIndex)));
    cell->SelectCell(_selectedIndex);
    // For a new spot with 22 guided, row 1 wears the arrow while row 0 is selected; for a known
    // spot no row does.
    cell->ShowGuide(IsGuided(dataIndex) && dataIndex != _selectedIndex);
    return view;
}

// Subscribes when a view is created, not when it is bound; otherwise a reused view would answer
// one tap several times.
void TutorialLocationModel::CellViewInstantiated(engine::RecycledList&, engine::ListCell& view) {
    auto* cell = dynamic_cast<LocationCell*>(&view);
    if (!cell) return;
    SubscribeCell(*cell, cell->OnSelectCell(), [this](std::int32_t index) { SelectCell(index); });
    // The selection event belongs to the model, so the handler holds a Ref and checks it before
    // touching a cell that may be gone.
    engine::Ref<LocationCell> held(cell);
    SubscribeCell(*cell, _onSelectCell.AsObservable(), [this, held](std::int32_t index) {
        LocationCell* alive = held.Get();
        if (!alive) return;
        alive->SelectCell(index);
        // The arrow marks the guided cell only until it is selected; go is pointed at from then on.
        if (IsGuided(alive->DataIndex())) alive->ShowGuide(alive->DataIndex() != index);
    });
}
