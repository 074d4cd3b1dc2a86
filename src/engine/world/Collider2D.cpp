/*
 * Keeps a collider registered for point queries while enabled, and tests world points in its local
 * space.
 */
#include "engine/world/Collider2D.h"

#include "engine/core/Transform.h"
#include "engine/world/Physics2D.h"

namespace engine {

Collider2D::~Collider2D() {
    Physics2D::Unregister(*this);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    // A 2D point has no depth, so it takes the object's own.
    Vector3 local =
        GetTransform().InverseTransformPoint({worldPoint.x, worldPoint.y, GetTransform().Position().z});
    return ContainsLocal({local.x - _offset.x, local.y - _offset.y});
}

void Collider2D::OnEnable() {
    Physics2D::Register(*this);
}

void Collider2D::OnDisable() {
    Physics2D::Unregister(*this);
}

}  // namespace engine
