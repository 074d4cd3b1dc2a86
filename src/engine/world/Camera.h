#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

// A half line: where it starts and which way it points (unit length).
struct Ray {
    Vector3 origin;
    Vector3 direction;
};

// An orthographic camera. It looks along its transform's forward axis (+z turned by its rotation); its
// view is 2 x OrthographicSize high and Aspect times as wide, mapped onto the whole screen. Screen points
// are pixels from the bottom left with z the distance in front of the camera, so screen-to-world and
// world-to-screen are exact inverses for any rotation, a tilt about x included. The camera's scale is
// ignored.
class Camera final : public Component {
public:
    // A base camera renders a scene; overlay cameras render on top of it when placed in its stack.
    enum class RenderType { Base, Overlay };

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    // Width over height; follows the screen until set, and again after ResetAspect.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0; }

    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }

    // Cameras with a larger depth draw later, over those with a smaller one.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    int32_t PixelWidth() const;
    int32_t PixelHeight() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // screen.z is the distance in front of the camera at which the point lies.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points run from 0 to 1 across the view; z as for screen points.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // Starts on the near plane and runs along the view axis.
    Ray ScreenPointToRay(Vector3 screen) const;
    Vector3 Forward() const;

    RenderType GetRenderType() const { return _renderType; }
    void SetRenderType(RenderType type) { _renderType = type; }
    // Overlay cameras drawn over this one, in order. Only a base camera keeps a stack, and only overlay
    // cameras other than itself join it: AddToStack answers false and changes nothing otherwise.
    const std::vector<Ref<Camera>>& Stack() const { return _stack; }
    void ClearStack() { _stack.clear(); }
    bool AddToStack(Camera& overlay);

    // The camera in the active scene's main-camera slot, or null when none is set, it was destroyed or it
    // is not active and enabled.
    static Camera* Main();
    // Puts this camera in its scene's main-camera slot; a camera in a tree not yet instantiated claims the
    // slot when it wakes.
    void MakeMain();

protected:
    void Awake() override;

private:
    float _orthographicSize = 5;
    float _aspect = 0;
    float _near = 0.3f;
    float _far = 1000;
    float _depth = 0;
    RenderType _renderType = RenderType::Base;
    std::vector<Ref<Camera>> _stack;
    bool _claimMain = false;
};

}  // namespace engine
