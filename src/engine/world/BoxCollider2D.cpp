/*
 * Tests points against a box in local space and fits a world-space box around its four transformed
 * corners.
 */
#include "engine/world/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

bool BoxCollider2D::ContainsLocal(Vector2 local) const {
    // Taking the size's magnitude lets a negative size contain the same points as a positive one.
    return std::abs(local.x) <= std::abs(_size.x) / 2 && std::abs(local.y) <= std::abs(_size.y) / 2;
}

Bounds BoxCollider2D::WorldBounds() const {
    const Transform& t = GetTransform();
    Vector2 c = Offset();
    Vector2 h{_size.x / 2, _size.y / 2};
    Bounds box(t.TransformPoint({c.x - h.x, c.y - h.y, 0}), {});
    box.Encapsulate(t.TransformPoint({c.x + h.x, c.y - h.y, 0}));
    box.Encapsulate(t.TransformPoint({c.x - h.x, c.y + h.y, 0}));
    box.Encapsulate(t.TransformPoint({c.x + h.x, c.y + h.y, 0}));
    return box;
}

}  // namespace engine
