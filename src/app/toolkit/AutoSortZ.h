#pragma once

#include <cstdint>

#include "app/toolkit/AutoSortOrder.h"

namespace Nimbel {

// Keeps a map object's depth in step with its height: world z = world y + sortOffset + 50, so that a lower
// object stands nearer the camera.
class AutoSortZ final : public HeightSortStep {
public:
    AutoSortZ() = default;
    AutoSortZ(int32_t sortOffset, bool checkEveryFrame) {
        _sortOffset = sortOffset;
        _isCheckEveryFrame = checkEveryFrame;
    }

    void UpdateOrder();
    static float CalcZOrder(int32_t sortOffset, float y);

protected:
    void Awake() override;
    void Refresh() override { UpdateOrder(); }
};

}  // namespace Nimbel
