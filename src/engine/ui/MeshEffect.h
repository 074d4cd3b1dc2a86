#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A component that rewrites the mesh of the graphic on its object; switching it on or off asks that
// graphic for a new mesh.
class MeshEffect : public Component, public IMeshModifier {
public:
    // The graphic on the same object, or null.
    Graphic* GetGraphic() const;

protected:
    void OnEnable() override { MarkGraphic(); }
    void OnDisable() override { MarkGraphic(); }

private:
    void MarkGraphic() const;
};

}  // namespace engine
