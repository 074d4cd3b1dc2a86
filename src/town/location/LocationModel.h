#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/RecycledList.h"
#include "masterdata/SpotDropGroupMaster.h"
#include "store/ItemData.h"
#include "town/location/LocationCellData.h"

// The location window's state: one cell per spot of the location, the selected spot, and entering its
// stage. It is the list's data source. Locked cells are never selected; the go and reward buttons act
// only on a selected cell that can be entered (released, with a stage row).
class LocationModel : public BaseModel, public engine::IListDataSource {
public:
    // Every cell's length along the list.
    static constexpr float CellSize = 130;
    static constexpr std::size_t MaxRewards = 5;

    // Set by the presenter before Init.
    std::int32_t LocationId = 0;
    // The spot to point at; 0 for none.
    std::int32_t MarkSpotId = 0;

    // Builds the cells and selects the marked spot, or else the first.
    void Init() override;
    // Nothing for a locked cell or an index outside the list. A spot still marked new loses its mark for
    // good (the user save is written).
    void SelectCell(std::int32_t dataIndex);
    // Starts the selected stage when the player has its hearts; otherwise tells them so.
    void EnterStage();
    // The larger preview of the selected stage's drops.
    void ShowReward();

    // The drops as items: materials, then presents, hearts and rubies, each in the rows' order, other kinds
    // left out; at most MaxRewards.
    static std::vector<ItemData> CreateDropItemList(
        const std::vector<std::shared_ptr<const SpotDropGroupMaster>>& drops);

    const std::vector<LocationCellData>& Data() const { return _data; }
    // -1 while no cell is selected.
    std::int32_t SelectedIndex() const { return _selectedIndex; }
    // The selected cell when it can be entered; null otherwise.
    const LocationCellData* EnterableCell() const;

    engine::Observable<std::int32_t> OnInit() const { return _onInit.AsObservable(); }
    engine::Observable<std::int32_t> OnMarkSpot() const { return _onMarkSpot.AsObservable(); }
    engine::Observable<LocationCellData> OnSelectSpot() const { return _onSelectSpot.AsObservable(); }
    engine::Observable<std::int32_t> OnSelectCell() const { return _onSelectCell.AsObservable(); }

    std::int32_t GetNumberOfCells(engine::RecycledList& list) override;
    float GetCellViewSize(engine::RecycledList& list, std::int32_t dataIndex) override;
    // A recycled or new cell showing the spot and the current selection.
    engine::ListCell& GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                  std::int32_t cellIndex) override;
    // A new cell's tap selects its spot, and it follows every selection while it lives.
    void CellViewInstantiated(engine::RecycledList& list, engine::ListCell& cell);

private:
    std::vector<LocationCellData> _data;
    std::int32_t _selectedIndex = -1;
    // Carries the location id.
    engine::Subject<std::int32_t> _onInit;
    engine::Subject<std::int32_t> _onMarkSpot;
    engine::Subject<LocationCellData> _onSelectSpot;
    engine::Subject<std::int32_t> _onSelectCell;
};
