#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/RectTransform.h"

// A button the player can drag about inside its parent panel. A press counts as a click only while the
// finger has travelled less than the threshold, in centimetres, since the drag began.
class FloatingButton : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IPointerClickHandler {
public:
    static constexpr float DefaultClickThresholdCentimeter = 0.5f;

    FloatingButton() = default;
    explicit FloatingButton(float clickThresholdCentimeter)
        : _clickThresholdCentimeter(clickThresholdCentimeter) {}

    // Run on an accepted click; set by the owner.
    std::function<void()> OnClick;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    float RemainClickPossibility() const { return _remainClickPossibility; }

protected:
    void Awake() override;

private:
    float _clickThresholdCentimeter = DefaultClickThresholdCentimeter;
    float _remainClickPossibility = DefaultClickThresholdCentimeter;
    engine::Ref<engine::RectTransform> _transform;
    engine::Ref<engine::RectTransform> _parent;
};
