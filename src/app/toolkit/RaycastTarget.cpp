/*
 * Accepts a pointer position when the engine can project it to a world point for the object's
 * rectangle; the point itself is dropped, and an object without a RectTransform is never hit.
 */
#include "app/toolkit/RaycastTarget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Nimbel::Common {

bool RaycastTarget::IsRaycastLocationValid(engine::Vector2 screenPoint,
                                           const engine::Camera* eventCamera) const {
    const engine::RectTransform* rect = engine::RectTransform::Of(GetGameObject());
    if (!rect) return false;
    engine::Vector3 world;
    return engine::RectTransform::ScreenPointToWorldPointInRectangle(*rect, screenPoint, eventCamera, world);
}

}  // namespace Nimbel::Common
