/*
 * Reports the stage picture's size in world units and in pixels through a renderer reference that
 * may be unset, and takes over the authored camera and light values as one set.
 */
#include "puzzle/StageBackground.h"

#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"

engine::Bounds StageBackground::Bounds() const {
    const auto* renderer = _renderer.Get();
    return renderer ? renderer->WorldBounds() : engine::Bounds();
}

engine::Vector2 StageBackground::SizeInPixel() const {
    const auto* renderer = _renderer.Get();
    const engine::Sprite* sprite = renderer ? renderer->GetSprite().get() : nullptr;
    if (!sprite) return {};
    return {sprite->rect.width, sprite->rect.height};
}

void StageBackground::UpdateByCameraInfo(const TarkaAssets::StageCameraInfo& info) {
    // Both forms of the rotation come from the same source, so CameraQuaternion and CameraRotation
    // agree after each update.
    _cameraQuaternion = info.rotation;
    _cameraRotation = info.rotation.EulerAngles();
    _cameraPosition = info.position;
    _far = info.farClip;
    _near = info.nearClip;
    _fov = info.fov;
    _mainLightPosition = info.mainLightPosition;
    _exposure = info.exposure;
    _lightDirection = info.lightDirection;
    _isDirectionalLight = info.IsDirectionalLight;
}
