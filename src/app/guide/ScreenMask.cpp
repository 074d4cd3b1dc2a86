/*
 * Moves a window across a UI image, keeping its bounds in the image's units and sending its scale
 * and position to the image's material. Awake reads the image and texture sizes, then sets the
 * scale before the position, because SetPosition divides by the scale. Touches and drags set the
 * target, and Update carries the window towards it. Unlike in BackgroundMask, each drag decides
 * anew between flying and following.
 */
#include "app/guide/ScreenMask.h"

#include <algorithm>

#include "app/guide/BackgroundMask.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void ScreenMask::Awake() {
    _selfImage = GetGameObject().GetComponent<engine::Image>();
    if (_selfImage) {
        _material = _selfImage->GetMaterial();
        _baseSize = _selfImage->GetRectTransform().Size();
    }
    _bounds = engine::Bounds();
    // Without a light texture the window's share comes from the image alone.
    std::shared_ptr<const engine::Texture> light =
        _material ? _material->GetTexture(BackgroundMask::MaskTexId) : nullptr;
    _texSize = light
                   ? engine::Vector2(static_cast<float>(light->Width()), static_cast<float>(light->Height()))
                   : engine::Vector2(1, 1);
    SetScale(1);
    SetPosition(_baseSize * 0.5f);
}

void ScreenMask::SetScale(float scale) {
    engine::Vector2 m = _maskSize * scale;
    // The texture size cancels out, leaving the window's share of the image: 200 of 800 gives
    // 0.25. The image's size must not be zero on either axis.
    _baseScale = {(m.x / _texSize.x) * (_texSize.x / _baseSize.x),
                  (m.y / _texSize.y) * (_texSize.y / _baseSize.y)};
    // Zero depth is enough, as the centre and the points tested against the bounds all have z 0.
    _bounds.SetSize({m.x, m.y, 0});
    if (_material) _material->SetVector(BackgroundMask::MaskScaleId, {_baseScale.x, _baseScale.y, 0, 0});
    // The position vector depends on the scale, so it has to be sent again even though the centre
    // stays.
    SetPosition({_bounds.center.x, _bounds.center.y});
}

void ScreenMask::SetPosition(engine::Vector2 p) {
    _bounds.center = {p.x, p.y, 0};
    engine::Vector3 b = _bounds.Size();
    // The window's left edge as a share of the image, negated and divided by the window's own
    // share: an edge at 300 of 800 with share 0.25 gives -1.5.
    float x = -((p.x - b.x / 2) / _baseSize.x) / _baseScale.x;
    float y = -((p.y - b.y / 2) / _baseSize.y) / _baseScale.y;
    if (_material) _material->SetVector(BackgroundMask::MaskPositionId, {x, y, 0, 0});
}

bool ScreenMask::IsNeedInterpolate(engine::Vector2 target) const {
    engine::Vector3 point{target.x, target.y, 0};
    engine::Vector3 closest = _bounds.ClosestPoint(point);
    float dx = closest.x - point.x;
    float dy = closest.y - point.y;
    return dx * dx + dy * dy > 15;
}

void ScreenMask::BeginTouch(engine::Vector2 position) {
    if (_isMoving || _bounds.Contains({position.x, position.y, 0})) return;
    _isInterpolating = true;
    _isMoving = true;
    // Drag works out _isInterpolating again, so a touch outside but within about 3.87 units starts
    // no flight; with a zero delta the window stays put, while _isMoving remains set.
    Drag(position, {0, 0});
}

void ScreenMask::Drag(engine::Vector2 position, engine::Vector2 delta) {
    _isInterpolating = IsNeedInterpolate(position);
    if (_isInterpolating) {
        _targetPosition = position;
        return;
    }
    SetPosition(engine::Vector2(_bounds.center.x, _bounds.center.y) + delta);
}

void ScreenMask::EndTouch() {
    _isInterpolating = false;
    _isMoving = false;
}

void ScreenMask::Update() {
    if (!_isInterpolating) return;
    // Capped at 1 so that a long frame lands on the target instead of passing it; at rate 5 that
    // takes 0.2 seconds or more.
    float factor = std::min(1.0f, engine::Engine::Instance().GetTime().DeltaTime() * _interpolation);
    engine::Vector2 centre{_bounds.center.x, _bounds.center.y};
    SetPosition(centre + (_targetPosition - centre) * factor);
    _isInterpolating = IsNeedInterpolate(_targetPosition);
}
