/*
 * Moves the button with the pointer and spends a click allowance on the distance travelled. Waking
 * and the start and end of a drag refill it, and a click is passed on only while some is left.
 */
#include "app/buttons/FloatingButton.h"

#include <cmath>

#include "app/device/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void FloatingButton::Awake() {
    _transform = engine::RectTransform::Of(GetGameObject());
    engine::Transform* parent = GetTransform().Parent();
    _parent = parent ? engine::RectTransform::Of(parent->GetGameObject()) : nullptr;
    _remainClickPossibility = _clickThresholdCentimeter;
}

void FloatingButton::OnBeginDrag(engine::PointerEventData&) {
    if (engine::Input::TouchCount() <= 1) _remainClickPossibility = _clickThresholdCentimeter;
}

void FloatingButton::OnDrag(engine::PointerEventData& eventData) {
    engine::RectTransform* parent = _parent.Get();
    engine::RectTransform* self = _transform.Get();
    if (!parent || !self) return;
    // The parent lies on a screen-space canvas: screen pixels are its units, no camera needed.
    engine::Vector2 local;
    if (!engine::RectTransform::ScreenPointToLocalPointInRectangle(*parent, eventData.position, nullptr,
                                                                   local)) {
        return;
    }
    GetTransform().SetLocalPosition({local.x, local.y, 0});
    const engine::Vector2 delta = eventData.delta;
    // Adds up path length, not displacement: 0.3 cm out and 0.3 cm back spend 0.6 of a 0.5 cm
    // threshold, so no click follows.
    _remainClickPossibility -=
        std::abs(Nimbel::Common::Device::PixelToCentimeter(std::sqrt(delta.x * delta.x + delta.y * delta.y)));
}

void FloatingButton::OnEndDrag(engine::PointerEventData&) {
    // The click has to be delivered before this refill, or a long drag would count as a click.
    _remainClickPossibility = _clickThresholdCentimeter;
}

void FloatingButton::OnPointerClick(engine::PointerEventData&) {
    if (_remainClickPossibility > 0 && OnClick) OnClick();
}
