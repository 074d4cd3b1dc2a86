#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// A 2D shape on an object that point queries find while it is enabled and its object is active. The shape
// follows the object's world position, rotation and scale.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    // Centre of the shape in the object's local space.
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }

    // Whether the world point lies inside the shape; points on the edge count as inside.
    virtual bool OverlapPoint(Vector2 worldPoint) const;

protected:
    // The point in the object's local space, relative to the offset.
    virtual bool ContainsLocal(Vector2 local) const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 _offset{};
};

}  // namespace engine
