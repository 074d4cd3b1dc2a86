#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListCell.h"

// A list or grid cell that reports taps as its data index and shows a selection frame and base only
// while its index is the selected one. The index is read at tap time, so a recycled cell reports the
// item it shows now.
class SelectableCell : public engine::ListCell {
public:
    // Template values, set before the cell wakes.
    void SetTouchArea(engine::Button* button) { _touchArea = button; }
    void SetSelectFrame(engine::GameObject* frame) { _selectFrame = frame; }
    void SetSelectBase(engine::GameObject* base) { _selectBase = base; }
    void SetButton(engine::Button* button) { _button = button; }
    engine::Button* TouchArea() const { return _touchArea.Get(); }

    engine::Observable<int32_t> OnSelectCell() const { return _onSelectCell.AsObservable(); }

    // Shows the selection when index is this cell's; a selected cell ignores taps until another index is
    // selected.
    virtual void SelectCell(int32_t index);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Button> _touchArea;
    engine::Ref<engine::GameObject> _selectFrame;
    engine::Ref<engine::GameObject> _selectBase;
    bool _hasBase = false;
    bool _hasFrame = false;
    // A second button of some cell templates; the base class leaves it alone.
    engine::Ref<engine::Button> _button;
    engine::Subject<int32_t> _onSelectCell;
};
