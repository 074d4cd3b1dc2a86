#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/guide/UIHighlight.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// A bobbing arrow that points at a UI element, with an optional dimming window around it that can close
// in on its target and open out again in short animations.
class UIGuide final : public engine::Component {
public:
    // What the guide's template wires in.
    struct Parts {
        engine::Ref<engine::Image> guideArrow;
        // The arrow's container, placed and turned next to the target; a child of rectTransform.
        engine::Ref<engine::RectTransform> containerTransform;
        // The guide's own frame; twice its size is the window's open size.
        engine::Ref<engine::RectTransform> rectTransform;
        engine::Ref<UIHighlight> uiHighlight;
        // Added to a target's width and height to get the window around it.
        float sizeOffset = 130;
        bool show = false;
    };

    UIGuide() = default;
    explicit UIGuide(Parts parts);

    // The arrow at the target, turned by rotationAngle degrees; with highlight, the window set around the
    // target at once.
    void ShowGuide(engine::RectTransform& target, bool highlight, float rotationAngle);
    void HideGuide();
    void ShowHighlightAnimation(engine::RectTransform& target, bool showGuide);
    void ShowHighlightAnimation(engine::Vector2 position, engine::Vector2 size, bool showGuide);
    void HideHighlightAnimation(std::function<void()> onComplete);
    // The window closes from its open size onto the current target in 0.2 s; the arrow then shows there
    // when showGuide.
    void ShowAnimation(bool showGuide);
    // The arrow goes at once and the window opens out in 0.2 s; onComplete runs 0.3 s of real time after.
    void HideAnimation(std::function<void()> onComplete);
    // Moves the window and the arrow with a moving target; the arrow's bob restarts, never stacks.
    void SetHighlightPosition(engine::Vector2 position);
    void SetGuidePosition(engine::Vector2 position, float rotationAngle);
    // Draws the guide on the named sorting layer, through a canvas of its own.
    void SetSortingLayer(const std::string& layerName);
    bool IsAnimation() const { return _animationTweener.IsActive(); }
    // The world point the arrow points at while it is on show; none while it is hidden.
    std::optional<engine::Vector2> PointedAt() const;
    // The element the arrow was last shown at, while the arrow is on show and that element lives; null
    // when the arrow follows a bare position.
    engine::RectTransform* PointedTarget() const;

    engine::Vector2 CurrentPosition() const { return _currentPosition; }
    engine::Vector2 CurrentSize() const { return _currentSize; }
    engine::Vector2 MaxSize() const { return _maxSize; }

    // The shipped guide: a full-screen frame with the dimming window and the arrow.
    static void RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name);
    // Makes a detached object that shipped guide, for a template that holds guides of its own.
    static UIGuide& Build(engine::GameObject& root);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetWindow(engine::Vector2 size);
    void SetContainerActive(bool active);
    void SetHighlightActive(bool active);

    engine::Ref<engine::Image> _guideArrow;
    engine::Ref<engine::RectTransform> _containerTransform;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<UIHighlight> _uiHighlight;
    float _sizeOffset = 130;
    engine::Vector2 _currentPosition;
    engine::Vector2 _pointedAt;
    engine::Ref<engine::RectTransform> _pointedTarget;
    engine::Vector2 _currentSize;
    engine::Vector2 _maxSize;
    engine::Tween _animationTweener;
    engine::Tween _arrowTween;
    engine::Ref<engine::Canvas> _canvas;
    bool _show = false;
};
