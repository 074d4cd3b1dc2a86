#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"

// A flying picture: a found item on its way to its slot or a drop on its way to the strip.
class PuzzleEffectMoveItem final : public engine::Component {
public:
    // The found flight's turn, its growth and the brightness flash that runs there and back twice.
    static constexpr float TurnDegrees = 190;
    static constexpr float GrowScale = 1.25f;
    static constexpr float GrowDuration = 0.2f;
    static constexpr float FlashBrightness = 0.6f;
    static constexpr float FlashDuration = 0.3f;

    PuzzleEffectMoveItem() = default;
    explicit PuzzleEffectMoveItem(engine::Ref<engine::SpriteRenderer> spriteRenderer)
        : _spriteRenderer(std::move(spriteRenderer)) {}

    void SetSprite(std::shared_ptr<const engine::Sprite> sprite);
    // Turns the sprite by 190 degrees about z over the duration (by -190 when rotateInverse), grows it to
    // 1.25 times its scale and flashes its brightness.
    void PlayFoundAnimation(float duration, bool rotateInverse);
    // Stops the turn, the growth and the flash where they stand.
    void KillTweens();

    engine::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer.Get(); }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Tween _tintTween;
    engine::Tween _rotateTween;
    engine::Tween _scaleTween;
};
