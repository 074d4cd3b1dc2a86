#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace Nimbel::UI {

// A touch-catching area that reports taps which were not drags: the dimmed background whose tap closes a
// window. One-shot, it reports a single tap for its whole life.
class TouchBlocker final : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerClickHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler {
public:
    engine::Observable<engine::Unit> OnClick() const { return _onClick.AsObservable(); }

    bool OneShot = false;

    void OnPointerDown(engine::PointerEventData&) override { _isDragged = false; }
    void OnBeginDrag(engine::PointerEventData&) override { _isDragged = true; }
    // Only a drag handler is told that a drag began; the drag itself changes nothing.
    void OnDrag(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    engine::Subject<engine::Unit> _onClick;
    bool _isDragged = false;
    int32_t _clickCount = 0;
};

}  // namespace Nimbel::UI
