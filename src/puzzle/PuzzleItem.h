#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

namespace Tarka {

// One findable item of a level: its puzzle item id, the sprite that draws it and its hit rectangle in
// world coordinates. The view hit-tests the rectangle and lights the item up for hints.
class PuzzleItem final : public engine::Component {
public:
    // Above the Shadow mode's darkness mask (10000), so that a hinted item shows through the dark.
    static constexpr std::int32_t FrontSortingOrder = 30000;
    static constexpr float MaskAlphaCutoff = 0.35f;
    // The glow's peak brightness and the length of one way of its yo-yo.
    static constexpr float HintBrightness = 0.5f;
    static constexpr float HintHalfPeriod = 0.25f;

    std::int32_t ItemId() const { return _itemId; }
    const engine::Rect& RectInCamera() const { return _rectInCamera; }
    engine::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer.Get(); }
    std::int32_t SortingOrder() const { return _sortingOrder; }
    // The hint glow is running.
    bool IsHinting() const { return _tintTween.IsActive(); }

    // Front: drawn above everything and outside the masks; otherwise back at its own order, inside masks.
    void SetBringToFront(bool front);
    void SetBrightness(float brightness);
    // A glow that pulses without end until FinishHint; a running glow is restarted.
    void StartHint();
    void FinishHint();
    void SetMaterial(std::shared_ptr<engine::Material> material);

    // Authoring: the item's id, its renderer, and its hit rectangle, whose centre the object moves to.
    void SetData(std::int32_t itemId, engine::SpriteRenderer* spriteRenderer, engine::Rect rect);
    void SetSortingOrder(std::int32_t order);

    // Counts the SetData calls of every item, so that a copy of ids and rectangles (the layout's hit test)
    // knows when to take them again.
    static std::uint64_t DataGeneration();

    // The id of "_Brightness", looked up once for the whole puzzle.
    static std::int32_t BrightnessPropertyId();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::int32_t _itemId = 0;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    std::int32_t _sortingOrder = 0;
    engine::Rect _rectInCamera;
    engine::Tween _tintTween;
};

}  // namespace Tarka
