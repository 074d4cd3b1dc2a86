#include "engine/world/Collider2D.h"

#include "engine/core/Transform.h"
#include "engine/world/Physics2D.h"

namespace engine {

Collider2D::~Collider2D() {
    if (_registered) Physics2D::Unregister(*this);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    Vector3 local =
        GetTransform().InverseTransformPoint({worldPoint.x, worldPoint.y, GetTransform().Position().z});
    return ContainsLocal({local.x - _offset.x, local.y - _offset.y});
}

void Collider2D::OnEnable() {
    if (!_registered) Physics2D::Register(*this);
    _registered = true;
}

void Collider2D::OnDisable() {
    if (_registered) Physics2D::Unregister(*this);
    _registered = false;
}

}  // namespace engine
