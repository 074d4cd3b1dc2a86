/*
 * Pans, zooms and glides an orthographic camera over a bounded content area in answer to touches
 * and to calls from code. Init must run first: it measures the viewport and derives the zoom cap
 * that later zooming obeys. Drag events go to panning, pinching or the mask, and timed motions run
 * as tasks, each kind with its own cancellation source and running flag. Moves go through
 * CameraPosition and SetCameraPosition, which hide whether the content lies in the XY or the XZ
 * plane, and end in ApplyConstraint, which pushes the view back inside the content.
 */
#include "app/camera/PanZoomCameraController.h"

#include <algorithm>
#include <cmath>

#include "app/device/Device.h"
#include "app/toolkit/Easing.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/task/Awaitables.h"
#include "engine/world/BoxCollider2D.h"

namespace Nimbel {

namespace {

using engine::Vector2;
using engine::Vector3;
using Easing = Nimbel::Common::Easing;

constexpr float kDegToRad = 0.017453292f;

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

// The factor is clamped, so the result never passes either end: Lerp(2, 4, 1.5) gives 4.
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The engine's approximate float comparison: within a millionth of the larger magnitude.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.121039e-44f);
}

Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

}  // namespace

// The maximum zoom size kept here is only the requested one. Zooming is limited by
// _maxZoomSizeCapped, which Init works out from the content and the viewport.
PanZoomCameraController::PanZoomCameraController(const Settings& s)
    : _camera(s.camera),
      _minZoomSizeInPinch(s.minZoomSizeInPinch),
      _minZoomSize(s.minZoomSize),
      _maxZoomSize(s.maxZoomSize),
      _contentMinPos(s.contentMinPos),
      _contentMaxPos(s.contentMaxPos),
      _decelerationRate(s.decelerationRate),
      _allowExceedLimitInPinch(s.allowExceedLimitInPinch),
      _viewPort(s.viewPort),
      _initInStart(s.initInStart),
      _clickThresholdCentimeter(s.clickThresholdCentimeter),
      _useXZSpace(s.useXZSpace),
      _userScreenMask(s.userScreenMask),
      _backgroundMask(s.backgroundMask),
      _autoScrollSpeed(s.autoScrollSpeed),
      _autoScrollDistance(s.autoScrollDistance) {}

float PanZoomCameraController::DeltaTime() {
    return engine::Engine::Instance().GetTime().DeltaTime();
}

// The sine is 1 for a camera looking straight down and 0.5 at 30 degrees. The XZ calculations
// divide by it, so in that mode the camera must be tilted.
float PanZoomCameraController::SinTilt() const {
    return std::sin(_camera->GetTransform().LocalEulerAngles().x * kDegToRad);
}

// In XZ mode y and z are swapped, so the movement code can treat x and y as the ground and leave z
// alone. A position read here must be written back with SetCameraPosition, which swaps again.
Vector3 PanZoomCameraController::CameraPosition() const {
    Vector3 p = _camera->GetTransform().Position();
    return _useXZSpace ? ToXZY(p) : p;
}

void PanZoomCameraController::SetCameraPosition(Vector3 position) {
    _camera->GetTransform().SetPosition(_useXZSpace ? ToXZY(position) : position);
}

Vector2 PanZoomCameraController::ScreenToWorldPoint(Vector2 screen, float distance) const {
    Vector3 w = _camera->ScreenToWorldPoint({screen.x, screen.y, distance});
    return _useXZSpace ? Vector2(w.x, w.z) : Vector2(w.x, w.y);
}

Vector2 PanZoomCameraController::CalcScreenToWorldDelta(Vector2 pos, Vector2 delta) const {
    // Depth 0 serves for both points because under an orthographic projection their difference
    // does not depend on depth.
    Vector2 a = ScreenToWorldPoint(pos, 0);
    Vector2 b = ScreenToWorldPoint(pos - delta, 0);
    Vector2 d = a - b;
    // A finger's upward move runs along the tilted view; on the ground it covers 1 / sin(tilt) as much.
    if (_useXZSpace) {
        double s = SinTilt();
        // One factor of the sine undoes the tilt of the camera plane and the second projects onto
        // the ground. At 30 degrees a vertical move of 1 unit has a z part of 0.5, and 0.5 / 0.25
        // gives the 2 units covered on the ground.
        d.y = static_cast<float>(d.y / std::pow(s, 2));
    }
    return d;
}

// Measured in centimetres so that the click threshold means the same finger travel on screens of
// different density.
float PanZoomCameraController::CalcDeltaCentimeter(const engine::PointerEventData& eventData) const {
    return Common::Device::PixelToCentimeter(Length(eventData.delta));
}

// The order matters: the cap is computed from the content limits and the viewport, and ZoomInMax
// then applies the cap. The view therefore starts at the widest size allowed.
void PanZoomCameraController::Init(float maxZoomSize, Vector2 contentMinPos, Vector2 contentMaxPos) {
    _contentMinPos = contentMinPos;
    _contentMaxPos = contentMaxPos;
    _remainClickPossibility = _clickThresholdCentimeter;
    // Distance along the view direction from the camera down to the ground at y = 0: a height of
    // 10 at a tilt of 30 degrees gives 10 / 0.5 = 20.
    if (_useXZSpace) _distanceToContents = _camera->GetTransform().Position().y / SinTilt();
    UpdateConstraint();
    _maxZoomSizeCapped = CalcMaxZoomSizeDepentOnAspectRatio(maxZoomSize);
    ZoomInMax();
}

// Stores the visible area in screen pixels, the whole screen when there is no viewport. The result
// is kept, so a later change of the screen or viewport size counts only after another call.
void PanZoomCameraController::UpdateConstraint() {
    if (!_viewPort) {
        _viewPortMin = {0, 0};
        _viewPortMax = ScreenSize();
        return;
    }
    const engine::Transform& t = _viewPort->GetTransform();
    auto corners = _viewPort->GetLocalCorners();
    Vector2 lo = engine::RectTransform::WorldToScreenPoint(_camera.Get(), t.TransformPoint(corners[0]));
    Vector2 hi = engine::RectTransform::WorldToScreenPoint(_camera.Get(), t.TransformPoint(corners[2]));
    _viewPortMin = lo;
    _viewPortMax = hi;
}

// Without a collider the present limits stay. Only the limits change here; the zoom cap keeps its
// value until Init computes it again.
void PanZoomCameraController::UpdateCornerFromCollider() {
    auto* box = GetGameObject().GetComponent<engine::BoxCollider2D>();
    if (!box) return;
    engine::Bounds bounds = box->WorldBounds();
    _contentMinPos = {bounds.Min().x, bounds.Min().y};
    _contentMaxPos = {bounds.Max().x, bounds.Max().y};
}

float PanZoomCameraController::CalcMaxZoomSizeDepentOnAspectRatio(float desired) const {
    Vector2 content = _contentMaxPos - _contentMinPos;
    Vector2 view = _viewPortMax - _viewPortMin;
    float r = std::min(content.x / view.x, content.y / view.y);
    // Orthographic size is half the view's height in world units. For content of 40 x 20 on a full
    // 1920 x 1080 view the ratio is 20 / 1080, so the size is 540 * 20 / 1080 = 10, and a desired
    // 12 is cut to 9.999. The small deduction keeps the view just inside the content.
    return std::min(ScreenSize().y * 0.5f * r, desired) - 0.001f;
}

// Every other method that moves the camera calls this right after, so a move may overshoot the
// content and is corrected before the method goes on.
void PanZoomCameraController::ApplyConstraint() {
    float nearDepth = 0;
    float farDepth = 0;
    if (_useXZSpace) {
        float s = SinTilt();
        float h = _camera->GetTransform().Position().y;
        float o = _camera->OrthographicSize();
        nearDepth = (h - s * o) / s;
        farDepth = (h + s * o) / s;
    }
    Vector2 lo = ScreenToWorldPoint(_viewPortMin, nearDepth);
    Vector2 hi = ScreenToWorldPoint(_viewPortMax, farDepth);
    // A view larger than the content along an axis keeps its lower edge on the content's, also when that
    // edge sits exactly on it; testing the upper edge then would flip the view up and down on every pass.
    auto shift = [](float low, float high, float min, float max) {
        if (low < min || high - low > max - min) return low - min;
        if (high > max) return high - max;
        return 0.0f;
    };
    float sx = shift(lo.x, hi.x, _contentMinPos.x, _contentMaxPos.x);
    float sy = shift(lo.y, hi.y, _contentMinPos.y, _contentMaxPos.y);
    if (sx == 0 && sy == 0) return;
    Vector3 p = CameraPosition();
    // The shift is the signed overhang. With content from 0 to 40, a view from 35 to 45 gives 5
    // and the camera goes back by 5; a view from -3 to 7 gives -3 and it goes forward by 3.
    SetCameraPosition({p.x - sx, p.y - sy, p.z});
}

// Keeps the world point under the given screen point in place while the size changes, unless
// ApplyConstraint then has to push the view back into the content.
void PanZoomCameraController::Zoom(Vector2 center, float zoomSize) {
    float lower = _allowExceedLimitInPinch ? _minZoomSizeInPinch : _minZoomSize;
    // The cap comes last: on content smaller than the minimum it wins, so the view never shows beyond it.
    zoomSize = std::min(std::max(zoomSize, lower), _maxZoomSizeCapped);
    if (Approximately(zoomSize, _camera->OrthographicSize())) return;
    Vector2 a = ScreenToWorldPoint(center, _distanceToContents);
    _camera->SetOrthographicSize(zoomSize);
    Vector2 b = ScreenToWorldPoint(center, _distanceToContents);
    Vector3 p = CameraPosition();
    // Going from size 10 to 5, a point 4 units right of the camera is replaced under the finger by
    // one 2 units right. The difference is -2, so the camera moves 2 to the right and the first
    // point is back under the finger.
    SetCameraPosition({p.x - (b.x - a.x), p.y - (b.y - a.y), p.z});
    ApplyConstraint();
}

void PanZoomCameraController::ZoomInMax() {
    _camera->SetOrthographicSize(_maxZoomSizeCapped);
    ApplyConstraint();
}

// Returns the size that makes the content follow the fingers: at size 6, spreading them from 100
// to 200 pixels gives 3. Zoom applies the limits afterwards.
float PanZoomCameraController::CalcPinchZoom(const engine::Touch& t1, const engine::Touch& t2) const {
    float o = _camera->OrthographicSize();
    float cur = Length(t1.position - t2.position);
    // Taking each finger's last movement off its position gives the distance between them before
    // that movement.
    float prev = Length((t1.position - t1.deltaPosition) - (t2.position - t2.deltaPosition));
    // Fingers on one spot give no ratio to zoom by.
    if (cur <= 0) return o;
    float r = prev * o / cur;
    // Only spreading is damped. Closing the fingers uses the full ratio, so the way back out meets
    // no resistance.
    if (cur > prev && r < _minZoomSize) {
        // Spreading below the normal minimum counts ever less: half just below it, 2.5 % at the pinch limit.
        float t = Clamp01(1 - (r - _minZoomSizeInPinch) / (_minZoomSize - _minZoomSizeInPinch));
        float k = Lerp(0.5f, 0.025f, t);
        // With a minimum of 4 and a pinch limit of 2, the step from size 6 to 3 gives t = 0.5 and
        // k = 0.2625. The spread of 100 then counts as 26.25, and the size becomes 600 / 126.25,
        // about 4.75.
        return prev * o / (prev + (cur - prev) * k);
    }
    return r;
}

void PanZoomCameraController::OnPinch(const engine::Touch& t1, const engine::Touch& t2) {
    Vector2 center = (t1.position + t2.position) * 0.5f;
    Zoom(center, CalcPinchZoom(t1, t2));
}

bool PanZoomCameraController::IsInViewport(Vector3 worldPos) const {
    Vector3 screen = _camera->WorldToScreenPoint(worldPos);
    if (!_viewPort) {
        Vector2 size = ScreenSize();
        // The lower bounds are inside and the upper ones outside: on a width of 1920, x = 0 counts
        // as visible and x = 1920 does not.
        return screen.x >= 0 && screen.x < size.x && screen.y >= 0 && screen.y < size.y;
    }
    return engine::RectTransform::RectangleContainsScreenPoint(*_viewPort, {screen.x, screen.y},
                                                               _camera.Get());
}

bool PanZoomCameraController::IsInViewCircle(Vector3 worldPos) const {
    Vector3 c = _camera->GetTransform().Position();
    float dx = worldPos.x - c.x;
    float dy = worldPos.y - c.y;
    float o = _camera->OrthographicSize();
    // The radius is half the view's height. Comparing squares avoids a root, and a point exactly
    // on the circle counts as outside.
    return dx * dx + dy * dy < o * o;
}

void PanZoomCameraController::SetEnableMask(bool enable) {
    // Where the controller was set up without the screen mask, the call changes nothing and drags
    // go on panning the camera.
    if (!_userScreenMask) return;
    _enableMask = enable;
    if (_backgroundMask) _backgroundMask->GetGameObject().SetActive(enable);
}

void PanZoomCameraController::SetMaskSize(Vector2 size) {
    if (!_userScreenMask || !_backgroundMask) return;
    _backgroundMask->SetSize(size);
}

engine::Rect PanZoomCameraController::Bounds() const {
    Vector2 size = _contentMaxPos - _contentMinPos;
    return {_contentMinPos.x, _contentMinPos.y, size.x, size.y};
}

TouchData PanZoomCameraController::MakeTouchData(const engine::PointerEventData& eventData) const {
    Vector3 w = _camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
    return {eventData.position, {w.x, w.y, 0}};
}

void PanZoomCameraController::OnInitializePotentialDrag(engine::PointerEventData&) {
    // Only a one-finger press stops the glide: a second finger joining a pinch leaves it alone.
    if (engine::Input::TouchCount() != 1) return;
    // Centering and zooming started from code are not stopped by a press; only the spring-back and
    // the glide are.
    CancelBackZoom();
    CancelInertialScroll();
}

void PanZoomCameraController::OnPointerDown(engine::PointerEventData& eventData) {
    // A further finger does not refill the allowance, so after a pinch has set it to zero, lifting
    // the fingers gives no click.
    if (engine::Input::TouchCount() <= 1) _remainClickPossibility = _clickThresholdCentimeter;
    TouchData touch = MakeTouchData(eventData);
    if (_enableMask && _backgroundMask) _backgroundMask->BeginTouch({touch.WorldPoint.x, touch.WorldPoint.y});
    _onPointerDownAction.OnNext(touch);
}

void PanZoomCameraController::OnBeginDrag(engine::PointerEventData&) {
    if (_isCentering || !_draggable) return;
    if (OnDragStart) OnDragStart();
}

void PanZoomCameraController::OnDrag(engine::PointerEventData& eventData) {
    if (_isCentering || !_draggable) return;
    int32_t count = engine::Input::TouchCount();
    if (count == 2) {
        int64_t frame = engine::Engine::Instance().GetTime().FrameCount();
        // Both fingers can raise a drag event in one frame, and each would read the same two
        // touches. Remembering the frame keeps the same pinch step from being applied twice.
        if (frame != _pinchFrame) {
            _pinchFrame = frame;
            OnPinch(engine::Input::GetTouch(0), engine::Input::GetTouch(1));
        }
        _remainClickPossibility = 0;
        return;
    }
    if (count != 1) return;
    _remainClickPossibility -= std::fabs(CalcDeltaCentimeter(eventData));
    const engine::Touch& touch = engine::Input::GetTouch(0);
    Vector2 d = CalcScreenToWorldDelta(touch.position, touch.deltaPosition);
    if (_enableMask && _backgroundMask) {
        Vector3 w = _camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
        // While the mask is on, a drag moves the mask and the camera stays where it is; Update
        // scrolls the view when the mask nears the screen's edge.
        _backgroundMask->Drag({w.x, w.y}, d);
        return;
    }
    Vector3 p = CameraPosition();
    // The camera moves against the finger, so the content appears to move with it.
    SetCameraPosition({p.x - d.x, p.y - d.y, p.z});
    ApplyConstraint();
}

void PanZoomCameraController::OnEndDrag(engine::PointerEventData&) {
    if (_isCentering || !_draggable) return;
    int32_t count = engine::Input::TouchCount();
    if (count == 1) {
        const engine::Touch& touch = engine::Input::GetTouch(0);
        // A finger that rested before it lifted does not throw the view.
        if (touch.deltaTime >= 0.5f || _enableMask) return;
        Vector2 d = CalcScreenToWorldDelta(touch.position, touch.deltaPosition);
        // Turns the last movement into a velocity, negated because the camera runs against the
        // finger. A move of 0.2 units in 0.02 s gives about -9.95 units per second; the small
        // addend prevents a division by zero.
        float scale = -1 / (touch.deltaTime + 0.0001f);
        CancelInertialScroll();
        _scrollCts = std::make_unique<engine::CancellationSource>();
        InertialScroll(d * scale, _scrollCts->Token()).Forget();
    } else if (count >= 2) {
        // A pinch may have gone below the normal minimum, and the view springs back when a finger
        // lifts. The flag keeps the end of the other finger's drag from starting a second
        // spring-back.
        if (_camera->OrthographicSize() < _minZoomSize && !_isBackZooming) {
            _backZoomCts = std::make_unique<engine::CancellationSource>();
            BackZoom(ScreenSize() * 0.5f, _backZoomCts->Token()).Forget();
        }
    }
}

void PanZoomCameraController::OnPointerUp(engine::PointerEventData& eventData) {
    TouchData touch = MakeTouchData(eventData);
    if (engine::Input::TouchCount() <= 1) {
        if (_enableMask && _backgroundMask) _backgroundMask->EndTouch();
        // A click is the lift of the last finger with part of the travel allowance left. It is
        // published before the pointer-up event.
        if (_remainClickPossibility > 0) _onClickAction.OnNext(touch);
    }
    _onPointerUpAction.OnNext(touch);
}

void PanZoomCameraController::StartCentering(Vector3 targetWorldPos, float duration,
                                             std::function<void()> onCompleted) {
    // The running centering is cancelled first, so two tasks never pull the camera towards
    // different targets. The new run gets a source of its own because the old one is already
    // cancelled.
    CancelCentering();
    _centeringCts = std::make_unique<engine::CancellationSource>();
    Vector2 target = _useXZSpace ? Vector2(targetWorldPos.x, targetWorldPos.z)
                                 : Vector2(targetWorldPos.x, targetWorldPos.y);
    Centering(target, duration, std::move(onCompleted), _centeringCts->Token()).Forget();
}

void PanZoomCameraController::StartZooming(float initialZoom, float targetZoom, Vector2 zoomScreenCenter,
                                           float duration, std::function<void()> onCompleted) {
    CancelZooming();
    _zoomingCts = std::make_unique<engine::CancellationSource>();
    Zooming(initialZoom, targetZoom, zoomScreenCenter, duration, std::move(onCompleted), _zoomingCts->Token())
        .Forget();
}

void PanZoomCameraController::StartZoomingToWorldPosition(float targetZoom, Vector3 zoomWorldCenter,
                                                          float duration, std::function<void()> onCompleted) {
    // The target's screen position is taken once, at the start, and stays the fixed point of the
    // whole zoom.
    Vector3 screen = _camera->WorldToScreenPoint(zoomWorldCenter);
    StartZooming(_camera->OrthographicSize(), targetZoom, {screen.x, screen.y}, duration,
                 std::move(onCompleted));
}

// Both motions run side by side on separate tokens, so cancelling one leaves the other going.
void PanZoomCameraController::StartZoomingAndCentering(Vector3 targetWorldPos, float zoomSize,
                                                       float duration) {
    StartZoomingToWorldPosition(zoomSize, targetWorldPos, duration, nullptr);
    StartCentering(targetWorldPos, duration, nullptr);
}

void PanZoomCameraController::CancelCentering() {
    if (_centeringCts) {
        _centeringCts->Cancel();
        _centeringCts.reset();
    }
    // The task clears this flag only when it reaches its end, so a cancelled run needs it cleared
    // here. Left set, it would make the controller ignore every later drag.
    _isCentering = false;
}

void PanZoomCameraController::CancelZooming() {
    if (_zoomingCts) {
        _zoomingCts->Cancel();
        _zoomingCts.reset();
    }
    _isZooming = false;
}

void PanZoomCameraController::CancelInertialScroll() {
    if (_scrollCts) {
        _scrollCts->Cancel();
        _scrollCts.reset();
    }
    _isScrolling = false;
}

void PanZoomCameraController::CancelBackZoom() {
    if (_backZoomCts) {
        _backZoomCts->Cancel();
        _backZoomCts.reset();
    }
    // OnEndDrag starts no spring-back while this flag is set, so it has to be cleared for a
    // cancelled run too.
    _isBackZooming = false;
}

engine::Task<void> PanZoomCameraController::InertialScroll(Vector2 velocity,
                                                           engine::CancellationToken token) {
    _isScrolling = true;
    Vector3 v{velocity.x, velocity.y, 0};
    while (true) {
        // The glide ends once both components are at most 0.1 units per second. At a rate of 0.9,
        // a speed of 10 gets there after 44 frames; a rate of 1 or more would never let a moving
        // view stop by itself.
        if (std::fabs(v.x) <= 0.1f && std::fabs(v.y) <= 0.1f) {
            _isScrolling = false;
            co_return;
        }
        SetCameraPosition(CameraPosition() + v * DeltaTime());
        ApplyConstraint();
        // Once a frame, so the glide's length follows the frame rate.
        v = v * _decelerationRate;
        co_await engine::NextFrame(token);
    }
}

engine::Task<void> PanZoomCameraController::Centering(Vector2 target, float duration,
                                                      std::function<void()> onCompleted,
                                                      engine::CancellationToken token) {
    _isCentering = true;
    Vector2 c = ScreenToWorldPoint(
        {(_viewPortMax.x - _viewPortMin.x) * 0.5f, (_viewPortMax.y - _viewPortMin.y) * 0.5f},
        _distanceToContents);
    Vector3 start = CameraPosition();
    // The camera moves by the gap between the target and the world point c: with c at (3, 2) and a
    // target at (5, 6) it moves by (2, 4). Its third coordinate is kept.
    Vector3 end{target.x - c.x + start.x, target.y - c.y + start.y, start.z};
    float elapsed = 0;
    while (elapsed < duration) {
        float t = Clamp01(Easing::Quartic::Out(elapsed / duration));
        // Each step is computed from the fixed start and end and not from the current position, so
        // corrections by ApplyConstraint do not build up over the frames.
        SetCameraPosition(start + (end - start) * t);
        ApplyConstraint();
        co_await engine::NextFrame(token);
        elapsed += DeltaTime();
    }
    // The loop stops before it reaches the end position, so that is set here. With a duration of 0
    // the loop is skipped and the camera jumps.
    SetCameraPosition(end);
    ApplyConstraint();
    // Cleared before the callback, which therefore finds the controller open to drags again.
    _isCentering = false;
    if (onCompleted) onCompleted();
}

engine::Task<void> PanZoomCameraController::Zooming(float initial, float target, Vector2 center,
                                                    float duration, std::function<void()> onCompleted,
                                                    engine::CancellationToken token) {
    _isZooming = true;
    float inv = duration > 0 ? 1 / duration : 1;
    float elapsed = 0;
    while (elapsed < duration) {
        Zoom(center, Lerp(initial, target, Easing::Quartic::Out(Clamp01(elapsed * inv))));
        co_await engine::NextFrame(token);
        elapsed += DeltaTime();
    }
    // Lands exactly on the target, within the limits Zoom applies, whatever the last frame's
    // length was; a duration of 0 comes straight here.
    Zoom(center, target);
    _isZooming = false;
    if (onCompleted) onCompleted();
}

engine::Task<void> PanZoomCameraController::BackZoom(Vector2 center, engine::CancellationToken token) {
    _isBackZooming = true;
    constexpr float kDuration = 0.5f;
    float from = _camera->OrthographicSize();
    float to = _minZoomSize;
    float elapsed = 0;
    while (elapsed < kDuration) {
        // The bounce runs the size up to the normal minimum and lets it fall back a little before
        // it settles. Lerp's clamp keeps it from going past the minimum.
        Zoom(center, Lerp(from, to, Easing::Bounce::Out(elapsed / kDuration)));
        elapsed += DeltaTime();
        co_await engine::NextFrame(token);
    }
    Zoom(center, to);
    _isBackZooming = false;
}

void PanZoomCameraController::Start() {
    // Without this the owner has to call Init before the view is used, since the zoom cap and the
    // viewport limits are computed there.
    if (_initInStart) Init(_maxZoomSize, _contentMinPos, _contentMaxPos);
}

void PanZoomCameraController::Update() {
    AutoScrollWithMask();
}

void PanZoomCameraController::AutoScrollWithMask() {
    if (!_enableMask || !_backgroundMask || !_camera) return;
    BackgroundMask& mask = *_backgroundMask;
    // Scrolls only while the mask is being moved and is not animating by itself.
    if (!mask.IsMoving() || mask.IsInterpolating()) return;
    Vector2 screen = ScreenSize();
    float d = _autoScrollDistance;
    // The two points bound the screen less a margin of d pixels, in world units: with d = 100 on a
    // width of 1920, scrolling starts when the mask reaches below x = 100 or above x = 1820.
    Vector3 tr = _camera->ScreenToWorldPoint({screen.x - d, screen.y - d, 0});
    Vector3 bl = _camera->ScreenToWorldPoint({d, d, 0});
    Vector3 dir;
    if (mask.ScopeMax().x > tr.x) {
        dir.x = -_autoScrollSpeed;
    } else if (mask.ScopeMin().x < bl.x) {
        dir.x = _autoScrollSpeed;
    }
    if (mask.ScopeMax().y > tr.y) {
        dir.y = -_autoScrollSpeed;
    } else if (mask.ScopeMin().y < bl.y) {
        dir.y = _autoScrollSpeed;
    }
    if (dir == Vector3()) return;
    Vector3 old = CameraPosition();
    // The direction is subtracted, so a mask past the right margin, with a negative x, moves the
    // camera to the right.
    SetCameraPosition(old - dir * DeltaTime());
    ApplyConstraint();
    // The light moves with the view, so it stays under the finger.
    Vector3 moved = CameraPosition() - old;
    // The movement is measured after ApplyConstraint, so where the content's edge holds the camera
    // back the mask is not pushed on either.
    mask.Drag({0, 0}, {moved.x, moved.y});
}

// The running tasks use this object and its camera every frame, so all four are cancelled before
// it goes away.
void PanZoomCameraController::OnDestroy() {
    CancelCentering();
    CancelZooming();
    CancelBackZoom();
    CancelInertialScroll();
}

}  // namespace Nimbel
