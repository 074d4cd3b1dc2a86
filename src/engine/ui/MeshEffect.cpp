/*
 * Looks up the graphic beside an effect on demand and marks its vertices dirty, if present.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/core/GameObject.h"

namespace engine {

Graphic* MeshEffect::GetGraphic() const {
    return GetGameObject().GetComponent<Graphic>();
}

void MeshEffect::MarkGraphic() const {
    if (Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

}  // namespace engine
