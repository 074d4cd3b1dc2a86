/*
 * Turns clicks on the touch area into the cell's data index, and switches the selection visuals to
 * match a chosen index.
 */
#include "app/grid/SelectableCell.h"

#include "engine/rx/Subscription.h"
#include "engine/ui/Graphic.h"

void SelectableCell::Awake() {
    // SelectCell needs both these flags and live references, so it leaves the frame and base
    // untouched until Awake has run.
    _hasBase = static_cast<bool>(_selectBase);
    _hasFrame = static_cast<bool>(_selectFrame);
    if (_touchArea) {
        _touchArea->OnClick()
            .Subscribe([this](const engine::Unit&) { _onSelectCell.OnNext(DataIndex()); })
            .AddTo(DestroyCancellationToken());
    }
}

void SelectableCell::SelectCell(int32_t index) {
    bool selected = index == DataIndex();
    if (_hasFrame && _selectFrame) _selectFrame->SetActive(selected);
    if (_hasBase && _selectBase) _selectBase->SetActive(selected);
    if (_touchArea) {
        if (engine::Graphic* graphic = _touchArea->TargetGraphic()) graphic->SetRaycastTarget(!selected);
    }
}
