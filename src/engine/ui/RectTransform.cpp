/*
 * Derives rectangles from their parents' and keeps each Transform's local x and y in step. Changes
 * to anchors, pivot or size run through Change, which adopts outside writes, alters the field and
 * re-places the subtree from the top down; a new anchored position places just the element itself.
 * Sizes are not stored but worked out up the parent chain on request. The static helpers meet a
 * screen ray with the element's plane for conversions and hit tests.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"

namespace engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

RectTransform* RectTransform::Of(const GameObject& object) {
    return object.GetComponent<RectTransform>();
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (auto* rect = Of(object)) return *rect;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? Of(parent->GetGameObject()) : nullptr;
}

// The result is in the parent's local space, whose origin is the parent's pivot. In a 400 x 200
// parent with a centred pivot, both anchors at (0, 1) give (-200, 100). With no rectangle above,
// the reference is the origin.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    Rect area = parent ? parent->GetRect() : Rect();
    Vector2 min = area.Min() + Mul(_anchorMin, area.Size());
    Vector2 max = area.Min() + Mul(_anchorMax, area.Size());
    return min + Mul(max - min, _pivot);
}

Vector2 RectTransform::Size() const {
    RectTransform* parent = ParentRect();
    return SizeWithin(parent ? parent->Size() : Vector2());
}

Rect RectTransform::GetRect() const {
    Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::Adopt() const {
    Vector3 local = GetTransform().LocalPosition();
    // The flag covers the first call: a Transform still at (0, 0) equals the initial _written,
    // though its anchored position has not been worked out yet.
    if (!_adopted || local.x != _written.x || local.y != _written.y) {
        _anchoredPosition = Vector2(local.x, local.y) - AnchorReference();
        _written = {local.x, local.y};
        _adopted = true;
    }
}

void RectTransform::AdoptChildren() const {
    const Transform& t = GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        // The walk stops at a child without a RectTransform; rectangles deeper down have no parent
        // rectangle and do not depend on this one.
        if (auto* child = Of(t.GetChild(i).GetGameObject())) {
            child->Adopt();
            child->AdoptChildren();
        }
    }
}

void RectTransform::Place() {
    Vector2 p = AnchorReference() + _anchoredPosition;
    Transform& t = GetTransform();
    Vector3 local = t.LocalPosition();
    // Recorded along with the write, so that the next Adopt does not take the layout's own
    // position for one set from outside.
    _written = p;
    _adopted = true;
    if (local.x != p.x || local.y != p.y) t.SetLocalPosition({p.x, p.y, local.z});
}

void RectTransform::Apply() {
    Place();
    ApplyChildren();
}

void RectTransform::ApplyChildren() {
    Transform& t = GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        if (auto* child = Of(t.GetChild(i).GetGameObject())) child->Apply();
    }
}

// Every layout input changes through here: positions set from outside are adopted first, over the whole
// subtree, so that the change moves them by the layout and not back to stale values.
template <class F>
void RectTransform::Change(F&& change) {
    // Both steps must come before the change: AnchorReference has to answer from the old anchors,
    // pivot and sizes to turn a local position into the right anchored one.
    Adopt();
    AdoptChildren();
    change();
    Apply();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    Change([&] { _anchorMin = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    Change([&] { _anchorMax = anchor; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Change([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}

void RectTransform::SetPivot(Vector2 pivot) {
    Change([&] { _pivot = pivot; });
}

Vector2 RectTransform::AnchoredPosition() const {
    Adopt();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Moving leaves the rectangle's size and pivot, and so the layout below, as they are: a scroll view
    // moves its content each frame without walking the content's elements.
    Adopt();
    _anchoredPosition = position;
    Place();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    Change([&] { _sizeDelta = size; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* parent = ParentRect();
    Vector2 parentSize = parent ? parent->Size() : Vector2();
    Vector2 delta = _sizeDelta;
    if (axis == Axis::Horizontal) {
        // SizeWithin solved for the delta: in an 800 wide parent with anchors 0 and 1, a width of
        // 300 needs 300 - 800 = -500.
        delta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    } else {
        delta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    }
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vector3(r.xMin(), r.yMin()), Vector3(r.xMin(), r.yMax()), Vector3(r.xMax(), r.yMax()),
            Vector3(r.xMax(), r.yMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Transform& t = GetTransform();
    for (auto& c : corners) c = t.TransformPoint(c);
    return corners;
}

bool RectTransform::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                       const Camera* camera, Vector3& world) {
    // Without a camera the ray runs straight along z, so x and y of the hit on an unrotated plane
    // equal the screen point.
    Ray ray = camera ? camera->ScreenPointToRay({screen.x, screen.y, 0})
                     : Ray{Vector3(screen.x, screen.y, -100), Vector3(0, 0, 1)};
    const Transform& t = rect.GetTransform();
    Vector3 normal = t.Rotation() * Vector3(0, 0, 1);
    float denom = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane would divide by nearly zero; world is left untouched
    // then.
    if (std::fabs(denom) < 1e-6f) return false;
    // May be negative, so a plane behind the ray's origin is met as well.
    float distance = Vector3::Dot(t.Position() - ray.origin, normal) / denom;
    world = ray.origin + ray.direction * distance;
    return true;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                       const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    // Local space has the pivot as its origin, as GetRect does, which lets
    // RectangleContainsScreenPoint compare the two directly.
    Vector3 p = rect.GetTransform().InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                 const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.GetRect().Contains(local);
}

Vector2 RectTransform::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
