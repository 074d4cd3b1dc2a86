#pragma once

#include <algorithm>
#include <memory>

#include "engine/world/Renderer.h"
#include "engine/world/Sprite.h"

namespace engine {

// Limits the sprite renderers that interact with masks to the sprite's shape, where its alpha is above the
// cutoff. With a custom range it masks only the renderers whose sorting order lies above the back order
// and up to the front order.
class SpriteMask final : public Renderer {
public:
    // None when the sprite set was unloaded with its bundle.
    const std::shared_ptr<const Sprite>& GetSprite() const {
        return _sprite && _sprite->IsUnloaded() ? Sprite::None() : _sprite;
    }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
    // 0..1; values outside are clamped.
    float AlphaCutoff() const { return _alphaCutoff; }
    void SetAlphaCutoff(float cutoff) { _alphaCutoff = std::clamp(cutoff, 0.0f, 1.0f); }

    bool IsCustomRangeActive() const { return _customRange; }
    void SetCustomRangeActive(bool active) { _customRange = active; }
    int32_t FrontSortingOrder() const { return _frontOrder; }
    void SetFrontSortingOrder(int32_t order) { _frontOrder = order; }
    int32_t BackSortingOrder() const { return _backOrder; }
    void SetBackSortingOrder(int32_t order) { _backOrder = order; }

private:
    std::shared_ptr<const Sprite> _sprite;
    float _alphaCutoff = 0.2f;
    bool _customRange = false;
    int32_t _frontOrder = 0;
    int32_t _backOrder = 0;
};

}  // namespace engine
