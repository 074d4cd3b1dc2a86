/*
 * Turns a sprite's pixel size into world units and boxes its transformed corners.
 */
#include "engine/world/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Vector2 SpriteRenderer::LocalSize() const {
    // GetSprite also rules out unloaded sprites, and the second test keeps the divisions below
    // from dividing by zero.
    if (!GetSprite() || _sprite->pixelsPerUnit <= 0) return {};
    return {_sprite->rect.width / _sprite->pixelsPerUnit, _sprite->rect.height / _sprite->pixelsPerUnit};
}

Bounds SpriteRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    Vector2 half = LocalSize() * 0.5f;
    // Starting at a corner keeps the world origin out of the box.
    Bounds bounds(transform.TransformPoint({-half.x, -half.y, 0}), {});
    bounds.Encapsulate(transform.TransformPoint({half.x, -half.y, 0}));
    bounds.Encapsulate(transform.TransformPoint({-half.x, half.y, 0}));
    bounds.Encapsulate(transform.TransformPoint({half.x, half.y, 0}));
    return bounds;
}

}  // namespace engine
