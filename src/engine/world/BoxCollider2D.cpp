#include "engine/world/BoxCollider2D.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::ContainsLocal(Vector2 local) const {
    return std::abs(local.x) <= std::abs(_size.x) / 2 && std::abs(local.y) <= std::abs(_size.y) / 2;
}

}  // namespace engine
