/*
 * Keeps a value within its range and mirrors it in the anchors of the fill and the handle. Pointer
 * input is turned into a fraction of the travel, mapped onto the range by SetNormalizedValue, and
 * ends in Set, which clamps, stores, redraws and then notifies. The range and rounding setters
 * send the current value through Set again, so tightening a limit can itself publish a change.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void Slider::SetMinValue(float value) {
    _min = value;
    Set(_value, true);
    // Set returns early when the value survives the new range, yet its fraction may differ: 5 of
    // 10 is 0.5, and 5 of 20 is 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    _max = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (_max == _min) return 0;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(_min + (_max - _min) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::Set(float value, bool notify) {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    // NaN would pass through the clamp and never equal the stored value, so it becomes the lower
    // limit.
    float v = std::isnan(value) ? lo : std::clamp(value, lo, hi);
    if (_wholeNumbers) v = std::round(v);
    if (v == _value) return;
    _value = v;
    // The anchors move before the notification, so subscribers find them up to date.
    UpdateVisuals();
    if (notify) _onValueChanged.OnNext(v);
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = Axis();
    // Replaces the coordinate on the sliding axis and keeps the other, so the cross-axis layout is
    // untouched.
    auto along = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = _fillRect.Get()) {
        // The fill grows from the end where the value is lowest: 0.4 spans 0 to 0.4, or 0.6 to 1
        // when reversed.
        Vector2 min = along(fill->AnchorMin(), Reversed() ? 1 - n : 0);
        Vector2 max = along(fill->AnchorMax(), Reversed() ? 1 : n);
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        float at = Reversed() ? 1 - n : n;
        handle->SetAnchors(along(handle->AnchorMin(), at), along(handle->AnchorMax(), at));
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The handle's parent spans the handle's travel; failing that the fill's parent, then the slider.
    RectTransform* area = nullptr;
    if (RectTransform* handle = _handleRect.Get()) area = handle->ParentRect();
    if (!area) {
        if (RectTransform* fill = _fillRect.Get()) area = fill->ParentRect();
    }
    if (!area) area = RectTransform::Of(GetGameObject());
    if (!area) return;
    Vector2 local;
    if (!RectTransform::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                           eventData.PressEventCamera(), local)) {
        return;
    }
    Rect r = area->GetRect();
    float size = Axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    // The rectangle's origin need not be zero: with x at -200 and a width of 400, a local x of
    // -100 gives 0.25.
    float n = Axis() == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The value follows the finger from its first movement.
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

}  // namespace engine
