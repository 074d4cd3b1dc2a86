#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/world/Bounds.h"
#include "engine/world/Material.h"
#include "engine/world/Renderer.h"
#include "engine/world/Shader.h"

// The light of the shadow puzzle: a square window in a dark world-space quad of one unit side, scaled to
// the background. A touch outside the window makes it fly to the finger and then follow it; a touch inside
// moves it by the finger's movement only. The pan and zoom camera drives it.
class BackgroundMask final : public engine::Component {
public:
    static inline const int32_t MaskTexId = engine::Shader::PropertyToID("_LightMask");
    static inline const int32_t MaskPositionId = engine::Shader::PropertyToID("_MaskPosition");
    static inline const int32_t MaskScaleId = engine::Shader::PropertyToID("_MaskScale");

    // Template values: the window's side in world units, and its follow rate per second.
    void SetMaskSize(float size) { _maskSize = size; }
    void SetInterpolation(float rate) { _interpolation = rate; }

    // Scales the quad to the background and puts the window a quarter of the way in.
    void SetSize(engine::Vector2 size);
    void SetPosition(engine::Vector2 position);
    void BeginTouch(engine::Vector2 worldPosition);
    void Drag(engine::Vector2 worldPosition, engine::Vector2 delta);
    void EndTouch();
    // The target lies more than 0.1 units outside the window.
    bool IsNeedInterpolate(engine::Vector2 targetPosition) const;

    engine::Vector2 ScopeMin() const { return {_bounds.Min().x, _bounds.Min().y}; }
    engine::Vector2 ScopeMax() const { return {_bounds.Max().x, _bounds.Max().y}; }
    bool IsMoving() const { return _isMoving; }
    bool IsInterpolating() const { return _isInterpolating; }
    const engine::Bounds& WindowBounds() const { return _bounds; }
    const std::shared_ptr<engine::Material>& GetMaterial() const { return _material; }

protected:
    void Awake() override;
    void Update() override;

private:
    float _maskSize = 1;
    float _interpolation = 5;
    engine::Ref<engine::Renderer> _renderer;
    std::shared_ptr<engine::Material> _material;
    engine::Vector2 _baseSize{1, 1};
    engine::Vector2 _baseScale{1, 1};
    engine::Vector2 _targetPosition;
    engine::Bounds _bounds;
    bool _isInterpolating = false;
    bool _isMoving = false;
};
