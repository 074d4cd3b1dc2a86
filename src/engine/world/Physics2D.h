#pragma once

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/world/Layers.h"

namespace engine {

class Collider2D;

// Point queries over the enabled colliders of active objects, filtered by the objects' layers. Results
// come nearest the camera first (lowest world z), colliders at the same depth in the order they were
// enabled.
class Physics2D {
public:
    // The first collider at the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, LayerMask mask = LayerMask::Everything());
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask mask = LayerMask::Everything());
    // Fills results (cleared first, its capacity reused) and returns how many were found.
    static size_t OverlapPoint(Vector2 point, std::vector<Collider2D*>& results,
                               LayerMask mask = LayerMask::Everything());

    // Enabled colliders known to the queries.
    static size_t ColliderCount();

private:
    friend class Collider2D;
    static void Register(Collider2D& collider);
    static void Unregister(Collider2D& collider);
};

}  // namespace engine
