/*
 * Converts points between world, viewport and screen space for an orthographic view, and picks the
 * active scene's main camera. Screen conversions scale to or from viewport fractions, and the
 * viewport conversions apply the camera's rotation and position. The screen size is read on each
 * call, so results follow a resized screen at once.
 */
#include "engine/world/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace engine {

float Camera::Aspect() const {
    // Zero or less means no aspect was set. The screen's ratio then applies, or 1 while the screen
    // has no height.
    if (_aspect > 0) return _aspect;
    int32_t h = Screen::Height();
    return h > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(h) : 1.0f;
}

int32_t Camera::PixelWidth() const {
    return Screen::Width();
}

int32_t Camera::PixelHeight() const {
    return Screen::Height();
}

Vector3 Camera::Forward() const {
    return GetTransform().Rotation() * Vector3(0, 0, 1);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    // Translation is undone before rotation, the reverse of ViewportToWorldPoint. With size 5 and
    // aspect 2 the view is 20 by 10, so local (10, 5) gives viewport (1, 1).
    Vector3 local = t.Rotation().Inverse() * (world - t.Position());
    float halfHeight = _orthographicSize;
    float halfWidth = _orthographicSize * Aspect();
    return {local.x / (2 * halfWidth) + 0.5f, local.y / (2 * halfHeight) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = GetTransform();
    float halfHeight = _orthographicSize;
    float halfWidth = _orthographicSize * Aspect();
    Vector3 local((viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight, viewport.z);
    return t.Rotation() * local + t.Position();
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float w = static_cast<float>(PixelWidth());
    float h = static_cast<float>(PixelHeight());
    // A screen dimension of zero yields viewport 0 instead of a division by zero.
    return ViewportToWorldPoint({w > 0 ? screen.x / w : 0, h > 0 ? screen.y / h : 0, screen.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // The point and the direction share one rotation: each asked alone walks the parents for it again.
    const Transform& t = GetTransform();
    const Quaternion rotation = t.Rotation();
    const float w = static_cast<float>(PixelWidth());
    const float h = static_cast<float>(PixelHeight());
    // The near distance replaces screen.z, which has no effect on the ray.
    const Vector3 viewport(w > 0 ? screen.x / w : 0, h > 0 ? screen.y / h : 0, _near);
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * Aspect();
    const Vector3 local((viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight, viewport.z);
    return {rotation * local + t.Position(), rotation * Vector3(0, 0, 1)};
}

bool Camera::AddToStack(Camera& overlay) {
    if (_renderType != RenderType::Base || overlay._renderType != RenderType::Overlay || &overlay == this) {
        return false;
    }
    _stack.emplace_back(overlay);
    return true;
}

Camera* Camera::Main() {
    Ref<Component> slot = Engine::Instance().GetScenes().ActiveScene().MainCamera();
    // An empty slot casts to null as well, so the test below covers both.
    auto* camera = dynamic_cast<Camera*>(slot.Get());
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

void Camera::MakeMain() {
    if (Scene* scene = GetGameObject().GetScene()) {
        scene->SetMainCamera(Ref<Component>(this));
    } else {
        // Without a scene there is no slot yet; Awake picks the claim up.
        _claimMain = true;
    }
}

void Camera::Awake() {
    if (_claimMain) {
        _claimMain = false;
        if (Scene* scene = GetGameObject().GetScene()) scene->SetMainCamera(Ref<Component>(this));
    }
}

}  // namespace engine
