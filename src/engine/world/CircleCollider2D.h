#pragma once

#include "engine/world/Collider2D.h"

namespace engine {

// A circle that stays round under a non-uniform scale: its radius grows with the larger of the x and y
// scales.
class CircleCollider2D final : public Collider2D {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    bool OverlapPoint(Vector2 worldPoint) const override;

protected:
    bool ContainsLocal(Vector2 local) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
