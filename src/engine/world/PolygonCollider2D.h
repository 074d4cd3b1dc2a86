#pragma once

#include <vector>

#include "engine/world/Collider2D.h"

namespace engine {

// A closed polygon given by its corners in the object's local space (relative to the offset), in either
// winding. Self-crossing outlines count a point inside by the even-odd rule.
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points) { _points = std::move(points); }

protected:
    bool ContainsLocal(Vector2 local) const override;

private:
    std::vector<Vector2> _points;
};

}  // namespace engine
