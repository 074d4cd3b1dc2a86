/*
 * Draws a findable item in one of two ways: at rest, at its own sorting order and inside the
 * masks, or hinted, in front of everything with a pulsing brightness. Awake and SetSortingOrder
 * keep the renderer at the stored order, which the end of a hint returns to. The glow is a single
 * endless tween, so it has to be killed when the hint ends, when it restarts and when the item is
 * destroyed.
 */
#include "puzzle/PuzzleItem.h"

#include "app/toolkit/Easing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/Material.h"
#include "engine/world/Shader.h"
#include "engine/world/SpriteMask.h"
#include "engine/world/SpriteRenderer.h"

namespace Tarka {

std::int32_t PuzzleItem::BrightnessPropertyId() {
    static const std::int32_t id = engine::Shader::PropertyToID("_Brightness");
    return id;
}

void PuzzleItem::Awake() {
    if (auto* renderer = _spriteRenderer.Get()) renderer->SetSortingOrder(_sortingOrder);
    if (auto* mask = GetGameObject().GetComponent<engine::SpriteMask>())
        mask->SetAlphaCutoff(MaskAlphaCutoff);
}

// The tween loops without end, so it would go on running after the item if it were not killed
// here.
void PuzzleItem::OnDestroy() {
    _tintTween.Kill();
}

void PuzzleItem::SetBringToFront(bool front) {
    auto* renderer = _spriteRenderer.Get();
    if (!renderer) return;
    // _sortingOrder is left alone when the item goes to the front, so that it can be restored
    // later.
    renderer->SetSortingOrder(front ? FrontSortingOrder : _sortingOrder);
    renderer->SetMaskInteraction(front ? engine::SpriteMaskInteraction::None
                                       : engine::SpriteMaskInteraction::VisibleInsideMask);
}

void PuzzleItem::SetBrightness(float brightness) {
    if (auto* renderer = _spriteRenderer.Get())
        renderer->GetMaterial()->SetFloat(BrightnessPropertyId(), brightness);
}

void PuzzleItem::StartHint() {
    // Ends a glow that is still running; otherwise two tweens would write the brightness by turns.
    FinishHint();
    SetBringToFront(true);
    // The tween holds a reference that is checked on each step, so a step after the item has gone
    // does nothing.
    engine::Ref<PuzzleItem> self(this);
    _tintTween = engine::Tween::FromTo<float>(0.0f, HintBrightness, HintHalfPeriod,
                                              [self](float value) {
                                                  if (auto* item = self.Get()) item->SetBrightness(value);
                                              })
                     .SetEase(&Nimbel::Common::Easing::Sine::InOut)
                     .SetLoops(-1, engine::LoopType::Yoyo);
}

void PuzzleItem::FinishHint() {
    _tintTween.Kill();
    _tintTween = {};
    // The killed tween leaves the brightness wherever it stood, so it is put back to 0 by hand.
    SetBrightness(0);
    SetBringToFront(false);
}

void PuzzleItem::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (auto* renderer = _spriteRenderer.Get()) renderer->SetMaterial(std::move(material));
}

namespace {
std::uint64_t g_dataGeneration = 0;
}  // namespace

std::uint64_t PuzzleItem::DataGeneration() {
    return g_dataGeneration;
}

void PuzzleItem::SetData(std::int32_t itemId, engine::SpriteRenderer* spriteRenderer, engine::Rect rect) {
    // Raised on each call, even one with unchanged data; a reader only compares it with the number
    // it last saw.
    ++g_dataGeneration;
    _itemId = itemId;
    _spriteRenderer = spriteRenderer;
    const engine::Vector2 centre = rect.Center();
    GetTransform().SetPosition(engine::Vector3(centre.x, centre.y, 0));
    _rectInCamera = rect;
}

void PuzzleItem::SetSortingOrder(std::int32_t order) {
    _sortingOrder = order;
    if (auto* renderer = _spriteRenderer.Get()) renderer->SetSortingOrder(order);
}

}  // namespace Tarka
