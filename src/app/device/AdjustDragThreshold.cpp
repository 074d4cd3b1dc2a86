/*
 * On start, hands the event system on its own object a drag threshold in pixels.
 */
#include "app/device/AdjustDragThreshold.h"

#include <algorithm>

#include "app/device/Device.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace Nimbel::Common {

void AdjustDragThreshold::Start() {
    auto* system = GetGameObject().GetComponent<engine::EventSystem>();
    if (!system) return;
    // At 160 dpi 0.25 cm is 15.7 pixels, cut to 15.
    system->SetPixelDragThreshold(std::max(1, static_cast<int32_t>(Device::CentimeterToPixel(0.25f))));
}

}  // namespace Nimbel::Common
