/*
 * Keeps a window's bounds in world units and passes its scale and position to the material.
 * SetSize fixes the scale and then calls SetPosition, through which drags and Update also move the
 * window. A touch outside sets two flags: one lasts until the window reaches the target, the other
 * until EndTouch.
 */
#include "app/guide/BackgroundMask.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void BackgroundMask::Awake() {
    _renderer = GetGameObject().GetComponent<engine::Renderer>();
    if (_renderer) {
        _renderer->SetSortingOrder(10000);
        _material = _renderer->GetMaterial();
    }
    // This resets the bounds, so SetSize has to come after Awake or its window is lost.
    _baseSize = {1, 1};
    _bounds = engine::Bounds();
}

void BackgroundMask::SetSize(engine::Vector2 size) {
    _baseSize = size;
    // The window's share of the quad on each axis: 2 units on a 100 by 60 background give 0.02 and
    // 1/30. SetPosition divides by it, so it is set first, and neither side of size may be zero.
    _baseScale = {_maskSize / size.x, _maskSize / size.y};
    _bounds.SetSize({_maskSize, _maskSize, _maskSize});
    GetTransform().SetLocalScale({size.x, size.y, 1});
    if (_material) _material->SetVector(MaskScaleId, {_baseScale.x, _baseScale.y, 0, 0});
    SetPosition(size * 0.25f);
}

void BackgroundMask::SetPosition(engine::Vector2 p) {
    _bounds.center = {p.x, p.y, 0};
    engine::Vector3 b = _bounds.Size();
    // The window's lower-left corner in the quad's 0..1 coordinates (the quad is centred on the origin),
    // negated and divided by the window's share, as the mask shader reads it.
    float x = -((p.x - b.x / 2 + _baseSize.x / 2) / _baseSize.x) / _baseScale.x;
    float y = -((p.y - b.y / 2 + _baseSize.y / 2) / _baseSize.y) / _baseScale.y;
    if (_material) _material->SetVector(MaskPositionId, {x, y, 0, 0});
}

bool BackgroundMask::IsNeedInterpolate(engine::Vector2 target) const {
    engine::Vector3 point{target.x, target.y, 0};
    engine::Vector3 closest = _bounds.ClosestPoint(point);
    float dx = closest.x - point.x;
    float dy = closest.y - point.y;
    // Both sides are squared, so 0.01 stands for 0.1 units; a point inside the window is its own
    // closest point and gives 0.
    return dx * dx + dy * dy > 0.01f;
}

void BackgroundMask::BeginTouch(engine::Vector2 w) {
    if (_isMoving || _bounds.Contains({w.x, w.y, 0})) return;
    _isInterpolating = true;
    _isMoving = true;
    Drag(w, {0, 0});
}

void BackgroundMask::Drag(engine::Vector2 w, engine::Vector2 delta) {
    if (_isInterpolating) {
        // During the flight only the target changes; the delta is dropped and Update does the
        // travelling.
        _targetPosition = w;
        return;
    }
    SetPosition(engine::Vector2(_bounds.center.x, _bounds.center.y) + delta);
}

void BackgroundMask::EndTouch() {
    _isInterpolating = false;
    _isMoving = false;
}

void BackgroundMask::Update() {
    if (!_isInterpolating) return;
    // A share of the distance left, not a fixed step: at rate 5 and 60 frames a second it is 1/12
    // per frame, so the window slows as it nears.
    float factor = engine::Engine::Instance().GetTime().DeltaTime() * _interpolation;
    engine::Vector2 centre{_bounds.center.x, _bounds.center.y};
    SetPosition(centre + (_targetPosition - centre) * factor);
    _isInterpolating = IsNeedInterpolate(_targetPosition);
}
