#pragma once

#include <cstdint>
#include <vector>

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/RecycledList.h"
#include "town/location/ITutorialLocationModel.h"
#include "town/location/LocationCellData.h"

// The location window in a tutorial step: the location's tutorial spots on their first stage, of which
// only the guided one can be selected and entered. A new spot shows every cell open with the first
// selected and an arrow on the guided cell; otherwise only the guided cell is open, selected, and go is
// pointed at. Entering advances the tutorial record and saves before the puzzle starts; no hearts are
// taken.
class TutorialLocationModel final : public ITutorialLocationModel {
public:
    static constexpr float CellHeight = 130;

    std::int32_t LocationId = 0;
    std::int32_t SpotId = 0;
    std::int32_t PuzzleRule = 0;
    bool IsNewSpot = false;

    void Init() override;
    void EnterStage() override;
    // Only onto the guided spot's cell.
    void SelectCell(std::int32_t dataIndex);

    const std::vector<LocationCellData>& CellData() const { return _data; }
    std::int32_t SelectedIndex() const { return _selectedIndex; }

    engine::Observable<std::int32_t> OnInit() const override { return _onInit.AsObservable(); }
    engine::Observable<LocationCellData> OnSelectSpot() const override {
        return _onSelectSpot.AsObservable();
    }
    engine::Observable<std::int32_t> OnSelectCell() const { return _onSelectCell.AsObservable(); }
    engine::Observable<engine::Unit> OnShowGuide() const override { return _onShowGuide.AsObservable(); }

    std::int32_t GetNumberOfCells(engine::RecycledList& list) override;
    float GetCellViewSize(engine::RecycledList& list, std::int32_t dataIndex) override;
    engine::ListCell& GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                  std::int32_t cellIndex) override;
    // Binds the cell's taps to SelectCell, and the selection to its look.
    void CellViewInstantiated(engine::RecycledList& list, engine::ListCell& cell) override;

private:
    bool IsGuided(std::int32_t dataIndex) const;

    std::vector<LocationCellData> _data;
    std::int32_t _selectedIndex = 0;
    engine::Subject<std::int32_t> _onInit;
    engine::Subject<LocationCellData> _onSelectSpot;
    engine::Subject<std::int32_t> _onSelectCell;
    engine::Subject<engine::Unit> _onShowGuide;
};
