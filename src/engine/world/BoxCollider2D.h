#pragma once

#include "engine/world/Bounds.h"
#include "engine/world/Collider2D.h"

namespace engine {

// An axis-aligned box in the object's local space, turned and scaled with the object.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    // The world-space axis-aligned box around the turned and scaled box, at the object's depth.
    Bounds WorldBounds() const;

protected:
    bool ContainsLocal(Vector2 local) const override;

private:
    Vector2 _size{1, 1};
};

}  // namespace engine
