/*
 * Shows one place of the strip and animates its scale and its anchored x with two separate tweens.
 * Show puts the icon at its place at once and grows it, while Move slides it on, and both kill
 * whatever still runs before they start. They share _positionX, which holds the goal and so can be
 * ahead of the rect's own x during a slide. Awake has to run first, because it fetches the picture
 * and the rect.
 */
#include "puzzle/strip/DroppedItemIcon.h"

#include <string>

#include "assets/IconManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Nimbel {

void DroppedItemIcon::Awake() {
    _icon = GetGameObject().GetComponent<IconImage>();
    _rectTransform = engine::RectTransform::Of(GetGameObject());
    if (!_countLabel) _countLabel = GetGameObject().GetComponentInChildren<engine::Text>(true);
}

void DroppedItemIcon::OnDestroy() {
    KillTweens();
}

void DroppedItemIcon::KillTweens() {
    _scaleTween.Kill();
    _moveTween.Kill();
}

void DroppedItemIcon::SetCount(int32_t count) {
    engine::Text* label = _countLabel.Get();
    if (!label) return;
    label->SetText(std::to_string(count));
    label->GetGameObject().SetActive(count > 1);
}

void DroppedItemIcon::SetItemIcon(int32_t itemType, int32_t itemId) {
    if (auto* icon = _icon.Get()) icon->Replace(itemType, itemId);
}

void DroppedItemIcon::SetTreasure() {
    IconManager* icons = IconManager::Instance();
    if (auto* icon = _icon.Get()) icon->ReplaceSprite(icons ? icons->GetTreasureIcon() : nullptr);
}

void DroppedItemIcon::Show(float startPos) {
    engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    KillTweens();
    _positionX = startPos;
    rect->SetAnchoredPosition({startPos, rect->AnchoredPosition().y});
    GetTransform().SetLocalScale({0, 0, 0});
    // Captured as a Ref and tested on each call, so a tween step that finds the transform gone
    // writes nothing.
    engine::Ref<engine::Transform> transform(GetTransform());
    _scaleTween = engine::Tween::To<engine::Vector3>(
        [transform] {
            return transform ? transform->LocalScale() : engine::Vector3{1, 1, 1};
        },
        [transform](engine::Vector3 scale) {
            if (auto* t = transform.Get()) t->SetLocalScale(scale);
        },
        engine::Vector3{1, 1, 1}, ShowDuration);
}

void DroppedItemIcon::Move(float xPos) {
    engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    // Stopped where they stand: a growth still running is snapped to full size, and the slide below
    // starts from wherever the last one had got to.
    KillTweens();
    // Move starts no scale tween, so without this line an icon whose growth was just killed would
    // stay at its partial size.
    GetTransform().SetLocalScale({1, 1, 1});
    // The step is added to the goal, not to the current x: after Show(30) and Move(60) the goal is
    // 90, and a second Move(60) caught at x = 50 heads for 150, not 110.
    _positionX += xPos;
    engine::Ref<engine::RectTransform> target(rect);
    _moveTween = engine::Tween::To<float>([target] { return target ? target->AnchoredPosition().x : 0.0f; },
                                          [target](float x) {
                                              if (auto* r = target.Get())
                                                  r->SetAnchoredPosition({x, r->AnchoredPosition().y});
                                          },
                                          _positionX, MoveDuration);
}

}  // namespace Nimbel
