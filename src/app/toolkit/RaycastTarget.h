#pragma once

#include "engine/ui/Graphic.h"

namespace Nimbel::Common {

// An invisible touch area: it draws nothing, and catches the pointer wherever the raycaster finds its
// rectangle.
class RaycastTarget final : public engine::Graphic, public engine::ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(engine::Vector2 screenPoint,
                                const engine::Camera* eventCamera) const override;

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override { mesh.Clear(); }
};

}  // namespace Nimbel::Common
