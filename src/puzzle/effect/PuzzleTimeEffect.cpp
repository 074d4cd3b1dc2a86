/*
 * Writes the seconds into the popup's label before it fires the animation, and handles a penalty
 * as the same show after moving the popup.
 */
#include "puzzle/effect/PuzzleTimeEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void PuzzleTimeEffect::ShowExtend(int32_t sec) {
    if (auto* text = _parts.timeText.Get()) text->SetReplaceValue(sec);
    if (auto* animator = _parts.animator.Get()) animator->SetTrigger("Show");
}

void PuzzleTimeEffect::ShowPenalty(engine::Vector3 screenPosition, int32_t sec) {
    engine::RectTransform::Ensure(GetGameObject()).SetAnchoredPosition({screenPosition.x, screenPosition.y});
    ShowExtend(sec);
}
