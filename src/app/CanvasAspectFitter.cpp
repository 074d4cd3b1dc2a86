#include "app/CanvasAspectFitter.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace Nimbel::UI {

float CanvasAspectFitter::MatchFor(int32_t width, int32_t height) {
    // Integer sizes, widened so that large screens cannot overflow the products.
    return static_cast<int64_t>(width) * 9 < static_cast<int64_t>(height) * 16 ? 0.4f : 1.0f;
}

void CanvasAspectFitter::Awake() {
    auto* scaler = GetGameObject().GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    scaler->SetMatchWidthOrHeight(MatchFor(engine::Screen::Width(), engine::Screen::Height()));
}

}  // namespace Nimbel::UI
