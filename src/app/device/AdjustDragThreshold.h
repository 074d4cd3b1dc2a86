#pragma once

#include "engine/core/Component.h"

namespace Nimbel::Common {

// Sets the event system's drag threshold from the screen's density, so that a drag begins after the same
// 0.25 cm of finger travel on every device (at least one pixel).
class AdjustDragThreshold final : public engine::Component {
protected:
    void Start() override;
};

}  // namespace Nimbel::Common
