/*
 * Moves a content rectangle behind a viewport by dragging, gliding, springing back or setting a
 * normalized position. Each of these works out a new anchored position and hands it to Move, which
 * writes it and tells the subscribers. CalculateOffset supplies the correction that keeps the
 * content's ends from leaving a gap in the view. A drag needs OnBeginDrag to record its starting
 * points before OnDrag has any effect; meanwhile LateUpdate measures the velocity that it uses for
 * the glide after OnEndDrag.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Returns a reference so that loops over the axes can write through it; a temporary such as a
// Size() result has to go into a local first.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far a content pulled overStretching past its end shows it: less and less of each further unit,
// never more than the viewport's size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // In a view of 300, a pull of 100 shows as about 46 and one of 1000 as about 194, with the
    // sign kept.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    return RectTransform::Of(GetGameObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* viewport = Viewport();
    if (!viewport) return {};
    Rect r = viewport->GetRect();
    return {r.Min(), r.Max()};
}

// The content's rectangle in the viewport's space, widened to the viewport's size about the content's
// pivot where it is smaller, so that a short content scrolls nowhere.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = _content.Get();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return ViewBounds();
    auto corners = content->GetWorldCorners();
    const Transform& vt = viewport->GetTransform();
    Vector3 a = vt.InverseTransformPoint(corners[0]);
    Vector3 b = vt.InverseTransformPoint(corners[2]);
    Bounds bounds{{std::fmin(a.x, b.x), std::fmin(a.y, b.y)}, {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}};
    Bounds view = ViewBounds();
    Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        Vector2 size = bounds.Size();
        Vector2 viewSize = view.Size();
        float excess = At(viewSize, axis) - At(size, axis);
        if (excess > 0) {
            // The pivot decides where the added size goes. With a view of 0 to 300 and content at
            // 200 to 300 with pivot 1, the centre becomes 250 - 200 * 0.5 = 150, so the content
            // fills 0 to 300 and grows only downwards.
            float centre =
                (At(bounds.min, axis) + At(bounds.max, axis)) / 2 - excess * (At(pivot, axis) - 0.5f);
            At(bounds.min, axis) = centre - At(viewSize, axis) / 2;
            At(bounds.max, axis) = centre + At(viewSize, axis) / 2;
        }
    }
    return bounds;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    Bounds content = ContentBounds();
    Bounds view = ViewBounds();
    content.min = content.min + delta;
    content.max = content.max + delta;
    float minX = view.min.x - content.min.x, maxX = view.max.x - content.max.x;
    // A negative minX is a gap at the left. With a view from 0 and content moved to start at 30,
    // minX is -30, which pulls it back. The tolerance ignores rounding errors.
    if (minX < -0.001f) {
        offset.x = minX;
    } else if (maxX > 0.001f) {
        offset.x = maxX;
    }
    float minY = view.min.y - content.min.y, maxY = view.max.y - content.max.y;
    if (maxY > 0.001f) {
        offset.y = maxY;
    } else if (minY < -0.001f) {
        offset.y = minY;
    }
    return offset;
}

Vector2 ScrollRect::NormalizedPosition() {
    Bounds content = ContentBounds();
    Bounds view = ViewBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        Vector2 cs = content.Size(), vs = view.Size();
        float hidden = At(cs, axis) - At(vs, axis);
        float fromMin = At(view.min, axis) - At(content.min, axis);
        // Avoids dividing by a vanishing size when the content just fits; the result is then 0 or
        // 1.
        if (hidden <= 0.001f) {
            At(result, axis) = fromMin > 0.001f ? 1.0f : 0.0f;
        } else {
            At(result, axis) = fromMin / hidden;
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    // Each axis moves on its own, so subscribers can be told twice, the first time with only x
    // applied.
    SetNormalizedPositionOn(0, position.x);
    SetNormalizedPositionOn(1, position.y);
}

void ScrollRect::SetNormalizedPositionOn(int axis, float value) {
    RectTransform* content = _content.Get();
    if (!content) return;
    Bounds bounds = ContentBounds();
    Bounds view = ViewBounds();
    Vector2 cs = bounds.Size(), vs = view.Size();
    float hidden = At(cs, axis) - At(vs, axis);
    float targetMin = At(view.min, axis) - value * hidden;
    Vector2 anchored = content->AnchoredPosition();
    At(anchored, axis) += targetMin - At(bounds.min, axis);
    // Otherwise a glide still under way would carry the content off the position just set.
    At(_velocity, axis) = 0;
    Move(anchored);
}

void ScrollRect::Move(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content) return;
    // Subscribers hear of real changes only, and after the write, so they can read the new
    // position.
    if (content->AnchoredPosition() == position) return;
    content->SetAnchoredPosition(position);
    _onValueChanged.OnNext(NormalizedPosition());
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content) return;
    Vector2 current = content->AnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    // The correction is for the place the content is about to reach, so it stops dead at the end.
    // Locked axes are reset first and add no movement.
    position = position + CalculateOffset(position - current);
    Move(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* viewport = Viewport();
    if (!IsActiveAndEnabled() || !viewport || !_content) return;
    if (!RectTransform::ScreenPointToLocalPointInRectangle(
            *viewport, eventData.position, eventData.PressEventCamera(), _pointerStartLocal)) {
        return;
    }
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* viewport = Viewport();
    if (!_dragging || !IsActiveAndEnabled() || !viewport || !_content) return;
    Vector2 local;
    if (!RectTransform::ScreenPointToLocalPointInRectangle(*viewport, eventData.position,
                                                           eventData.PressEventCamera(), local)) {
        return;
    }
    // Measured from the start of the drag in the viewport's space, which stays put while the
    // content moves, so errors do not build up from event to event.
    Vector2 target = _contentStart + (local - _pointerStartLocal);
    if (_movementType != MovementType::Elastic) {
        SetContentAnchoredPosition(target);
        return;
    }
    Vector2 current = _content->AnchoredPosition();
    if (!_horizontal) target.x = current.x;
    if (!_vertical) target.y = current.y;
    // Past an end the content follows the finger less and less.
    Vector2 offset = CalculateOffset(target - current);
    Vector2 viewSize = ViewBounds().Size();
    for (int axis = 0; axis < 2; ++axis) {
        const float over = At(offset, axis);
        // Adding over alone would put the content at its end; taking off the damped part leaves it
        // that far outside. 100 past the end in a view of 300 becomes about 46.
        if (over != 0) At(target, axis) += over - RubberDelta(over, At(viewSize, axis));
    }
    Move(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) return;
    float dt = Engine::Instance().GetTime().UnscaledDeltaTime();
    Vector2 position = content->AnchoredPosition();
    if (_movementType == MovementType::Elastic && !_dragging) {
        // A content pulled past an end springs back, and any glide with it stops.
        Vector2 offset = CalculateOffset({});
        if (offset.x != 0 || offset.y != 0) {
            _velocity = {};
            // With an elasticity of 0.1 and a frame of 0.02 s, 60 % of the gap closes in one
            // frame. Zero elasticity closes it at once and avoids the division.
            const float share = _elasticity > 0 ? std::fmin(1.0f, dt * 3 / _elasticity) : 1.0f;
            Vector2 back = position + offset * share;
            for (int axis = 0; axis < 2; ++axis) {
                // Shrinking by a share never quite reaches the end, so a remainder under half a
                // unit is closed in full.
                if (std::fabs(At(offset, axis)) * (1 - share) < 0.5f)
                    At(back, axis) = At(position, axis) + At(offset, axis);
            }
            // SetContentAnchoredPosition would correct the whole gap at once, so the spring uses
            // Move.
            Move(back);
            _previousPosition = content->AnchoredPosition();
            return;
        }
    }
    if (!_dragging && (_velocity.x != 0 || _velocity.y != 0)) {
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(_velocity, axis);
            if (_inertia) {
                // The rate is the part of the speed left after one second, whatever the frame
                // rate: 0.25 over half a second leaves half.
                v *= std::pow(_decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        Vector2 before = position;
        SetContentAnchoredPosition(position);
        // A glide that runs into the edge stops there.
        Vector2 after = content->AnchoredPosition();
        if (after.x != before.x) _velocity.x = 0;
        if (after.y != before.y) _velocity.y = 0;
    }
    if (_dragging && _inertia && dt > 0) {
        Vector2 now = content->AnchoredPosition();
        Vector2 measured = (now - _previousPosition) * (1 / dt);
        float k = std::fmin(1.0f, dt * 10);
        // Blends in the latest speed to smooth out jerks. At 0.02 s a frame k is 0.2, so a move of
        // 6 units, 300 per second, raises a velocity of 0 to 60. Holding still before release lets
        // it fade.
        _velocity = _velocity + (measured - _velocity) * k;
    }
    _previousPosition = content->AnchoredPosition();
}

}  // namespace engine
