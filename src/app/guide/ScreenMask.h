#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/world/Bounds.h"
#include "engine/world/Material.h"

// The shadow light for a UI image in screen space: a window in the image's material that flies to a touch
// outside it and then follows the finger, in the image's own units (its lower-left corner is the origin).
class ScreenMask final : public engine::Component {
public:
    // Template values: the window's size at scale 1, and its follow rate per second.
    void SetMaskSize(engine::Vector2 size) { _maskSize = size; }
    void SetInterpolation(float rate) { _interpolation = rate; }

    void SetScale(float scale);
    void SetPosition(engine::Vector2 position);
    void BeginTouch(engine::Vector2 position);
    void Drag(engine::Vector2 position, engine::Vector2 delta);
    void EndTouch();
    // The target lies farther than the square root of 15 units outside the window.
    bool IsNeedInterpolate(engine::Vector2 targetPosition) const;

    engine::Vector2 ScopeMin() const { return {_bounds.Min().x, _bounds.Min().y}; }
    engine::Vector2 ScopeMax() const { return {_bounds.Max().x, _bounds.Max().y}; }
    bool IsMoving() const { return _isMoving; }
    bool IsInterpolating() const { return _isInterpolating; }
    const engine::Bounds& WindowBounds() const { return _bounds; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector2 _maskSize;
    float _interpolation = 5;
    engine::Ref<engine::Image> _selfImage;
    std::shared_ptr<engine::Material> _material;
    engine::Vector2 _baseSize;
    engine::Vector2 _baseScale{1, 1};
    engine::Vector2 _texSize{1, 1};
    engine::Vector2 _targetPosition;
    engine::Bounds _bounds;
    bool _isInterpolating = false;
    bool _isMoving = false;
};
