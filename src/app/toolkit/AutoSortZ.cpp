#include "app/toolkit/AutoSortZ.h"

#include "engine/core/Transform.h"

namespace Nimbel {

void AutoSortZ::Awake() {
    SetIsCheckEveryFrame(_isCheckEveryFrame);
    UpdateOrder();
}

void AutoSortZ::UpdateOrder() {
    engine::Transform& t = GetTransform();
    engine::Vector3 p = t.Position();
    t.SetPosition({p.x, p.y, CalcZOrder(_sortOffset, p.y)});
}

float AutoSortZ::CalcZOrder(int32_t sortOffset, float y) {
    // The offset and the base are summed as integers before the height is added.
    return static_cast<float>(sortOffset + 50) + y;
}

}  // namespace Nimbel
