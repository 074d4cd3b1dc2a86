/*
 * Tests points against a circle, in world space for OverlapPoint and in local space for
 * ContainsLocal.
 */
#include "engine/world/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const Transform& transform = GetTransform();
    Vector3 centre = transform.TransformPoint({Offset().x, Offset().y, 0});
    Vector3 scale = transform.LossyScale();
    // The base class's local-space test would stretch the circle into an ellipse; with scales 2
    // and -3, radius 0.5 becomes 1.5.
    float radius = std::abs(_radius) * std::max(std::abs(scale.x), std::abs(scale.y));
    float dx = worldPoint.x - centre.x;
    float dy = worldPoint.y - centre.y;
    return dx * dx + dy * dy <= radius * radius;
}

bool CircleCollider2D::ContainsLocal(Vector2 local) const {
    return local.x * local.x + local.y * local.y <= _radius * _radius;
}

}  // namespace engine
