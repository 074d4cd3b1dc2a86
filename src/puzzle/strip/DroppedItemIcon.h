#pragma once

#include <cstdint>

#include "app/widgets/IconImage.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Nimbel {

// One icon of the dropped-item strip: the picture of an item kind (or of the treasure box) with a count
// label that shows only above 1. Its x in the strip is kept in PositionX, so that a slide that starts
// while another runs still ends on the strip's grid.
class DroppedItemIcon final : public engine::Component {
public:
    static constexpr float ShowDuration = 0.5f;
    static constexpr float MoveDuration = 0.5f;

    DroppedItemIcon() = default;
    // The count label is part of the icon's template; the picture and the rect are the icon object's own.
    explicit DroppedItemIcon(engine::Ref<engine::Text> countLabel) : _countLabel(std::move(countLabel)) {}

    // The label reads n; it is shown only when n > 1.
    void SetCount(int32_t count);
    void SetItemIcon(int32_t itemType, int32_t itemId);
    // The icon manager's treasure-box picture.
    void SetTreasure();

    // Appears at startPos growing from nothing to full size.
    void Show(float startPos);
    // Slides xPos further on from where it is heading, snapping a running growth to full size first.
    void Move(float xPos);

    float PositionX() const { return _positionX; }
    engine::Text* CountLabel() const { return _countLabel.Get(); }
    IconImage* Icon() const { return _icon.Get(); }
    engine::RectTransform* Rect() const { return _rectTransform.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void KillTweens();

    engine::Ref<engine::Text> _countLabel;
    engine::Ref<IconImage> _icon;
    engine::Ref<engine::RectTransform> _rectTransform;
    float _positionX = 0;
    engine::Tween _scaleTween;
    engine::Tween _moveTween;
};

}  // namespace Nimbel
