/*
 * Points an arrow at a UI element and can dim the screen around it with a window that shrinks onto
 * the element or opens out again. The animated path stores a centre and size in _currentPosition
 * and _currentSize, then runs one tween between _maxSize and that size; a show places the arrow
 * when the tween completes, and a hide switches everything off there. SetGuidePosition does the
 * placing and restarts the bob. _maxSize is measured in Awake, so the object has to wake before it
 * is animated.
 */
#include "app/guide/UIGuide.h"

#include <algorithm>
#include <memory>
#include <numbers>

#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "engine/world/Sprite.h"

namespace {

using engine::Vector2;

// How far the arrow stands from its target, before it is turned with the guide.
constexpr Vector2 kArrowOffset{0, 120};
constexpr float kWindowSeconds = 0.2f;
constexpr float kArrowBobSeconds = 0.5f;
constexpr double kAfterHideSeconds = 0.3;

// The action is taken by value so that the coroutine keeps its own copy across the wait, after the
// caller's tween callback is gone.
engine::Task<void> InvokeAfterRealtime(double seconds, std::function<void()> action) {
    co_await engine::DelayRealtime(seconds);
    action();
}

Vector2 Sized(const engine::RectTransform& target, float offset) {
    Vector2 size = target.SizeDelta();
    return {size.x + offset, size.y + offset};
}

Vector2 WorldXY(const engine::RectTransform& target) {
    engine::Vector3 p = target.GetTransform().Position();
    return {p.x, p.y};
}

}  // namespace

UIGuide::UIGuide(Parts parts)
    : _guideArrow(parts.guideArrow),
      _containerTransform(parts.containerTransform),
      _rectTransform(parts.rectTransform),
      _uiHighlight(parts.uiHighlight),
      _sizeOffset(parts.sizeOffset),
      _show(parts.show) {}

void UIGuide::Awake() {
    // Twice the frame, so that a window centred at the frame's very edge still reaches the
    // opposite edge: 1920 x 1080 gives 3840 x 2160, which extends 1920 to either side.
    if (_rectTransform) _maxSize = _rectTransform->Size() * 2;
    SetHighlightActive(false);
    if (!_show) SetContainerActive(false);
}

// The window tween's callbacks hold a bare this, so it must not outlive the guide, and the bob has
// no end of its own.
void UIGuide::OnDestroy() {
    _animationTweener.Kill();
    _arrowTween.Kill();
}

void UIGuide::SetContainerActive(bool active) {
    if (_containerTransform) _containerTransform->GetGameObject().SetActive(active);
}

void UIGuide::SetHighlightActive(bool active) {
    if (_uiHighlight) _uiHighlight->GetGameObject().SetActive(active);
}

void UIGuide::SetWindow(Vector2 size) {
    if (_uiHighlight) _uiHighlight->SetSize(_currentPosition, size);
}

void UIGuide::ShowGuide(engine::RectTransform& target, bool highlight, float rotationAngle) {
    Vector2 position = WorldXY(target);
    SetGuidePosition(position, rotationAngle);
    _pointedTarget = &target;
    if (!highlight || !_uiHighlight) return;
    SetHighlightActive(true);
    _uiHighlight->SetSize(position, Sized(target, _sizeOffset));
}

void UIGuide::HideGuide() {
    _arrowTween.Kill();
    SetContainerActive(false);
    SetHighlightActive(false);
    _show = false;
}

void UIGuide::ShowHighlightAnimation(engine::RectTransform& target, bool showGuide) {
    ShowHighlightAnimation(WorldXY(target), Sized(target, _sizeOffset), showGuide);
    // The overload called above clears _pointedTarget, so the element has to be recorded after it.
    _pointedTarget = &target;
}

void UIGuide::ShowHighlightAnimation(Vector2 position, Vector2 size, bool showGuide) {
    _pointedTarget = nullptr;
    SetHighlightActive(true);
    _currentPosition = position;
    _currentSize = size;
    ShowAnimation(showGuide);
}

void UIGuide::HideHighlightAnimation(std::function<void()> onComplete) {
    HideAnimation(std::move(onComplete));
}

void UIGuide::ShowAnimation(bool showGuide) {
    // Killing does not run the old tween's completion, so a show that interrupts a hide also
    // cancels its HideGuide and its callback.
    _animationTweener.Kill();
    GetGameObject().SetActive(true);
    SetWindow(_maxSize);
    _animationTweener = engine::Tween::FromTo<float>(0, 1, kWindowSeconds, [this](float value) {
                            // Blends from the open size to the target's: from 3840 to 330 wide, a
                            // value of 0.5 gives 3840 - 3510 * 0.5 = 2085. SetWindow reads
                            // _currentPosition on each step, so a target moved midway takes the
                            // window along.
                            SetWindow(_maxSize + (_currentSize - _maxSize) * std::clamp(value, 0.0f, 1.0f));
                        }).OnComplete([this, showGuide] {
        if (showGuide) SetGuidePosition(_currentPosition, 0);
        _animationTweener = engine::Tween();
    });
}

void UIGuide::HideAnimation(std::function<void()> onComplete) {
    _animationTweener.Kill();
    // Only the container is switched off here; _show keeps its value until HideGuide runs, which
    // is why PointedAt tests the container as well.
    SetContainerActive(false);
    _animationTweener =
        engine::Tween::FromTo<float>(0, 1, kWindowSeconds, [this](float value) {
            SetWindow(_currentSize + (_maxSize - _currentSize) * std::clamp(value, 0.0f, 1.0f));
        }).OnComplete([this, onComplete = std::move(onComplete)] {
            _animationTweener = engine::Tween();
            HideGuide();
            if (onComplete) InvokeAfterRealtime(kAfterHideSeconds, onComplete).Forget();
        });
}

void UIGuide::SetHighlightPosition(Vector2 position) {
    _pointedTarget = nullptr;
    if (_uiHighlight) _uiHighlight->SetSize(position, _currentSize);
    SetGuidePosition(position, 0);
    _currentPosition = position;
}

void UIGuide::SetGuidePosition(Vector2 position, float rotationAngle) {
    _show = true;
    _pointedAt = position;
    SetContainerActive(true);
    if (!_rectTransform || !_containerTransform) return;
    // The container is a child of the frame, so the world point is turned into the frame's space:
    // with the frame centred at (960, 540), (500, 300) becomes (-460, -240), and an unturned arrow
    // lands at (-460, -120).
    engine::Vector3 p = _rectTransform->GetTransform().InverseTransformPoint({position.x, position.y, 0});
    engine::Transform& container = _containerTransform->GetTransform();
    container.SetLocalEulerAngles({0, 0, rotationAngle});
    // The offset turns too, so the arrow circles the target instead of spinning in place. The
    // angle is passed in radians; 90 degrees turns (0, 120) into (-120, 0).
    Vector2 o =
        Nimbel::ExtensionMethod::Rotate(kArrowOffset, rotationAngle * std::numbers::pi_v<float> / 180);
    container.SetLocalPosition({p.x + o.x, p.y + o.y, p.z});

    // A placement can come every frame, so the previous bob is stopped first; otherwise endless
    // tweens would pile up on one arrow.
    _arrowTween.Kill();
    if (!_guideArrow) return;
    // The callbacks hold a weak handle and test it at each step, because the arrow may be
    // destroyed while the loop runs.
    engine::Ref<engine::Transform> arrow(_guideArrow->GetTransform());
    float to = arrow->Position().y;
    _arrowTween = engine::Tween::To<float>([arrow] { return arrow ? arrow->LocalPosition().y : 0.0f; },
                                           [arrow](float y) {
                                               if (!arrow) return;
                                               engine::Vector3 local = arrow->LocalPosition();
                                               arrow->SetLocalPosition({local.x, y, local.z});
                                           },
                                           to, kArrowBobSeconds)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetTarget(arrow.Get());
}

std::optional<Vector2> UIGuide::PointedAt() const {
    if (!_show || !GetGameObject().ActiveInHierarchy()) return std::nullopt;
    if (_containerTransform && !_containerTransform->GetGameObject().ActiveInHierarchy()) return std::nullopt;
    return _pointedAt;
}

engine::RectTransform* UIGuide::PointedTarget() const {
    return PointedAt() ? _pointedTarget.Get() : nullptr;
}

void UIGuide::SetSortingLayer(const std::string& layerName) {
    // The canvas is made once and kept, so a later call changes just the layer name.
    if (!_canvas) {
        auto& canvas = GetGameObject().AddComponent<engine::Canvas>();
        canvas.SetOverrideSorting(true);
        _canvas = &canvas;
    }
    _canvas->SetSortingLayerName(layerName);
}

void UIGuide::RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name) {
    templates.Register(name, [name] {
        auto root = std::make_unique<engine::GameObject>(name);
        Build(*root);
        return root;
    });
}

UIGuide& UIGuide::Build(engine::GameObject& root) {
    auto& frame = engine::RectTransform::Ensure(root);
    frame.SetAnchors({0, 0}, {1, 1});
    frame.SetSizeDelta({0, 0});

    // A sliced window whose edge is the dimming colour and whose centre is clear.
    auto window = std::make_shared<engine::Sprite>();
    window->name = "UI/GuideWindow";
    window->rect = engine::Rect(0, 0, 256, 256);
    window->border = {64, 64, 64, 64};
    // The border as fractions of the texture: 64 / 256 = 0.25 and 192 / 256 = 0.75. The two have
    // to change together.
    window->innerUV = {0.25f, 0.25f, 0.75f, 0.75f};
    engine::GameObject& highlightObject = root.CreateChild("Highlight");
    engine::RectTransform::Ensure(highlightObject);
    auto& image = highlightObject.AddComponent<engine::Image>();
    image.SetSprite(window);
    image.SetType(engine::Image::Type::Sliced);
    image.SetColor(engine::Color(0, 0, 0, 0.6f));
    // As a raycast target this image would lie over the framed element and take its presses.
    image.SetRaycastTarget(false);
    auto& highlight = highlightObject.AddComponent<UIHighlight>();

    engine::GameObject& containerObject = root.CreateChild("Container");
    auto& container = engine::RectTransform::Ensure(containerObject);
    container.SetSizeDelta({120, 120});
    engine::GameObject& arrowObject = containerObject.CreateChild("Arrow");
    engine::RectTransform::Ensure(arrowObject).SetSizeDelta({120, 120});
    auto& arrow = arrowObject.AddComponent<engine::Image>();
    arrow.SetSprite(engine::Sprite::Make("UI/GuideArrow", 120, 120));
    arrow.SetRaycastTarget(false);

    return root.AddComponent<UIGuide>(Parts{&arrow, &container, &frame, &highlight});
}
