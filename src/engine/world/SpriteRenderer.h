#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/world/Renderer.h"
#include "engine/world/Sprite.h"

namespace engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Shows a sprite in the world, centred on its object, one world unit per pixelsPerUnit pixels.
class SpriteRenderer final : public Renderer {
public:
    // None when the sprite set was unloaded with its bundle.
    const std::shared_ptr<const Sprite>& GetSprite() const {
        return _sprite && _sprite->IsUnloaded() ? Sprite::None() : _sprite;
    }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    SpriteMaskInteraction MaskInteraction() const { return _maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) { _maskInteraction = interaction; }

    // The sprite's size in world units before the object's scale; zero without a sprite.
    Vector2 LocalSize() const;
    // The box around the sprite's four corners in the world, turned and scaled with the object.
    Bounds WorldBounds() const override;

private:
    std::shared_ptr<const Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    SpriteMaskInteraction _maskInteraction = SpriteMaskInteraction::None;
};

}  // namespace engine
