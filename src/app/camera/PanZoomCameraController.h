#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/camera/TouchData.h"
#include "app/guide/BackgroundMask.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/Touch.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

namespace Nimbel {

// Drives one orthographic camera over a rectangle of content from the touch surface it sits on: one finger
// pans, two fingers pinch-zoom about their midpoint, a released drag glides on, a pinch that ends below the
// normal minimum springs back to it, and callers centre or zoom the view with eased motion. The view never
// leaves the content, and the largest size is capped so that it never shows more than the content.
//
// A press and release is a click when the finger travelled less than the click threshold in its drags and
// no pinch happened during it. Everything is in plane coordinates: world x and y, or in XZ mode (a tilted
// camera over the ground) world x and z.
class PanZoomCameraController final : public engine::Component,
                                      public engine::IInitializePotentialDragHandler,
                                      public engine::IBeginDragHandler,
                                      public engine::IEndDragHandler,
                                      public engine::IDragHandler,
                                      public engine::IPointerDownHandler,
                                      public engine::IPointerUpHandler {
public:
    // What the scene sets; the defaults are the game's.
    struct Settings {
        engine::Ref<engine::Camera> camera;
        float minZoomSizeInPinch = 2.5f;
        float minZoomSize = 3;
        float maxZoomSize = 7;
        engine::Vector2 contentMinPos;
        engine::Vector2 contentMaxPos;
        float decelerationRate = 0.875f;
        bool allowExceedLimitInPinch = true;
        // The screen area the content must fill; none means the whole screen.
        engine::Ref<engine::RectTransform> viewPort;
        bool initInStart = false;
        float clickThresholdCentimeter = 0.5f;
        bool useXZSpace = false;
        bool userScreenMask = false;
        engine::Ref<BackgroundMask> backgroundMask;
        float autoScrollSpeed = 5;
        float autoScrollDistance = 50;
    };

    PanZoomCameraController() : PanZoomCameraController(Settings{}) {}
    explicit PanZoomCameraController(const Settings& settings);

    engine::Observable<TouchData> OnPointerDownAction() const { return _onPointerDownAction.AsObservable(); }
    engine::Observable<TouchData> OnPointerUpAction() const { return _onPointerUpAction.AsObservable(); }
    engine::Observable<TouchData> OnClickAction() const { return _onClickAction.AsObservable(); }

    // Sets up the content and the zoom limit, then shows the widest view.
    void Init(float maxZoomSize, engine::Vector2 contentMinPos, engine::Vector2 contentMaxPos);
    // The viewport's corners in screen pixels.
    void UpdateConstraint();
    // The content becomes the bounds of the 2D box collider on this object, when it has one.
    void UpdateCornerFromCollider();
    // Pushes the view back inside the content; along an axis where the view is larger than the content,
    // its lower edge sits on the content's.
    void ApplyConstraint();
    // Zooms about a screen point, within the limits, keeping the content under that point in place.
    void Zoom(engine::Vector2 center, float zoomSize);
    void ZoomInMax();
    void OnPinch(const engine::Touch& touch1, const engine::Touch& touch2);
    float CalcPinchZoom(const engine::Touch& touch1, const engine::Touch& touch2) const;
    engine::Vector2 CalcScreenToWorldDelta(engine::Vector2 pos, engine::Vector2 delta) const;
    float CalcDeltaCentimeter(const engine::PointerEventData& eventData) const;
    engine::Vector2 ScreenToWorldPoint(engine::Vector2 screen, float distance) const;
    float CalcMaxZoomSizeDepentOnAspectRatio(float desiredMaxZoomSize) const;

    void StartCentering(engine::Vector3 targetWorldPos, float duration, std::function<void()> onCompleted);
    void StartZooming(float initialZoom, float targetZoom, engine::Vector2 zoomScreenCenter, float duration,
                      std::function<void()> onCompleted);
    void StartZoomingToWorldPosition(float targetZoom, engine::Vector3 zoomWorldCenter, float duration,
                                     std::function<void()> onCompleted);
    void StartZoomingAndCentering(engine::Vector3 targetWorldPos, float zoomSize, float duration);
    void CancelCentering();
    void CancelZooming();
    void CancelInertialScroll();
    void CancelBackZoom();

    bool IsInViewport(engine::Vector3 worldPos) const;
    bool IsInViewCircle(engine::Vector3 worldPos) const;
    void SetEnableMask(bool enable);
    void SetMaskSize(engine::Vector2 size);

    engine::Rect Bounds() const;
    float MinZoomSize() const { return _minZoomSize; }
    float MaxZoomSize() const { return _maxZoomSizeCapped; }
    void SetMaxZoomSize(float size) { _maxZoomSizeCapped = size; }
    // The camera's position in plane coordinates: (x, z, y) of the world in XZ mode.
    engine::Vector3 CameraPosition() const;
    void SetCameraPosition(engine::Vector3 position);
    engine::Camera* Camera() const { return _camera.Get(); }
    bool UseXzSpace() const { return _useXZSpace; }
    float DistanceToContents() const { return _distanceToContents; }
    bool Draggable() const { return _draggable; }
    void SetDraggable(bool draggable) { _draggable = draggable; }
    std::function<void()> OnDragStart;
    bool IsCentering() const { return _isCentering; }
    bool IsZooming() const { return _isZooming; }
    bool IsBackZooming() const { return _isBackZooming; }
    bool IsScrolling() const { return _isScrolling; }
    bool EnableMask() const { return _enableMask; }

    static engine::Vector3 ToXZY(engine::Vector3 v) { return {v.x, v.z, v.y}; }

    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Task<void> InertialScroll(engine::Vector2 velocity, engine::CancellationToken token);
    engine::Task<void> Centering(engine::Vector2 target, float duration, std::function<void()> onCompleted,
                                 engine::CancellationToken token);
    engine::Task<void> Zooming(float initial, float target, engine::Vector2 center, float duration,
                               std::function<void()> onCompleted, engine::CancellationToken token);
    engine::Task<void> BackZoom(engine::Vector2 center, engine::CancellationToken token);
    // Edge scrolling while the light is dragged near the screen's edge.
    void AutoScrollWithMask();
    // The sine of the camera's tilt about x.
    float SinTilt() const;
    TouchData MakeTouchData(const engine::PointerEventData& eventData) const;
    static float DeltaTime();

    engine::Ref<engine::Camera> _camera;
    float _minZoomSizeInPinch;
    float _minZoomSize;
    float _maxZoomSize;
    engine::Vector2 _contentMinPos;
    engine::Vector2 _contentMaxPos;
    float _decelerationRate;
    bool _allowExceedLimitInPinch;
    engine::Ref<engine::RectTransform> _viewPort;
    bool _initInStart;
    float _clickThresholdCentimeter;
    bool _useXZSpace;
    bool _userScreenMask;
    engine::Ref<BackgroundMask> _backgroundMask;
    float _autoScrollSpeed;
    float _autoScrollDistance;

    std::unique_ptr<engine::CancellationSource> _scrollCts;
    std::unique_ptr<engine::CancellationSource> _backZoomCts;
    std::unique_ptr<engine::CancellationSource> _zoomingCts;
    std::unique_ptr<engine::CancellationSource> _centeringCts;
    engine::Subject<TouchData> _onPointerDownAction;
    engine::Subject<TouchData> _onPointerUpAction;
    engine::Subject<TouchData> _onClickAction;
    engine::Vector2 _viewPortMin;
    engine::Vector2 _viewPortMax;
    float _remainClickPossibility = 0;
    float _maxZoomSizeCapped = 0;
    bool _draggable = true;
    bool _isCentering = false;
    bool _isZooming = false;
    bool _isBackZooming = false;
    bool _isScrolling = false;
    bool _enableMask = false;
    float _distanceToContents = 0;
    // Both fingers' drag events reach the surface in a frame; the pinch takes the frame's movement once.
    int64_t _pinchFrame = -1;
};

}  // namespace Nimbel
