#include "app/stack/TouchBlocker.h"

namespace Nimbel::UI {

void TouchBlocker::OnPointerClick(engine::PointerEventData&) {
    // A click that ends a drag is not a tap.
    if (_isDragged || (OneShot && _clickCount > 0)) return;
    _onClick.OnNext();
    ++_clickCount;
}

}  // namespace Nimbel::UI
