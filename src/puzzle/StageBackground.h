#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/world/Bounds.h"
#include "engine/world/SpriteRenderer.h"

namespace TarkaAssets {

// The camera and light an authored stage was made with.
struct StageCameraInfo {
    engine::Vector3 position;
    float fov = 0;
    engine::Quaternion rotation;
    float nearClip = 0;
    float farClip = 0;
    float exposure = 0;
    engine::Vector3 mainLightPosition;
    engine::Vector3 lightDirection;
    bool IsDirectionalLight = false;
};

}  // namespace TarkaAssets

// The root of a background template: the stage's picture, authored at 100 pixels a world unit and
// centred on the world origin, with the camera and light values it was authored with. The game reads
// only its bounds and its picture's pixel size; the light values serve the lit 3D hidden objects.
class StageBackground final : public engine::Component {
public:
    engine::Vector3 CameraRotation() const { return _cameraRotation; }
    engine::Vector3 CameraPosition() const { return _cameraPosition; }
    float NearClip() const { return _near; }
    float FarClip() const { return _far; }
    float FieldOfView() const { return _fov; }
    float Exposure() const { return _exposure; }
    engine::Vector3 MainLightPosition() const { return _mainLightPosition; }
    engine::Vector3 LightDirection() const { return _lightDirection; }
    bool IsDirectionalLight() const { return _isDirectionalLight; }
    engine::Quaternion CameraQuaternion() const { return _cameraQuaternion; }

    // The picture's box in the world; empty without a renderer.
    engine::Bounds Bounds() const;
    // The picture's width and height in pixels; zero without a picture.
    engine::Vector2 SizeInPixel() const;
    engine::SpriteRenderer* Renderer() const { return _renderer.Get(); }

    // Authoring.
    void UpdateByCameraInfo(const TarkaAssets::StageCameraInfo& info);
    void SetRenderer(engine::SpriteRenderer* renderer) { _renderer = renderer; }

private:
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Vector3 _cameraRotation;
    engine::Vector3 _cameraPosition;
    float _near = 0;
    float _far = 0;
    float _fov = 0;
    float _exposure = 0;
    engine::Vector3 _mainLightPosition;
    engine::Vector3 _lightDirection;
    bool _isDirectionalLight = false;
    engine::Quaternion _cameraQuaternion;
};
