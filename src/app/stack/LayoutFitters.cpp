/*
 * Reads the screen once as each component wakes and sets the scaler's match or the panel's
 * anchors; a missing scaler or rect leaves things unchanged.
 */
#include "app/stack/LayoutFitters.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Nimbel::UI {

// At 1920x1080 both products are 17280, so exact 16:9 gives 1; 2048x1536 gives 18432 < 24576,
// hence 0.4.
float CanvasAspectFitter::MatchFor(int32_t width, int32_t height) {
    // Integer sizes, widened so that large screens cannot overflow the products.
    return static_cast<int64_t>(width) * 9 < static_cast<int64_t>(height) * 16 ? 0.4f : 1.0f;
}

void CanvasAspectFitter::Awake() {
    auto* scaler = GetGameObject().GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    scaler->SetMatchWidthOrHeight(MatchFor(engine::Screen::Width(), engine::Screen::Height()));
}

void SafeArea::Awake() {
    const engine::ScreenRect area = engine::Screen::SafeArea();
    const int32_t width = engine::Screen::Width();
    const int32_t height = engine::Screen::Height();
    if (static_cast<int32_t>(area.width) == width && static_cast<int32_t>(area.height) == height) return;
    if (width <= 0 || height <= 0) return;
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Anchors are fractions of the screen: x 120 and width 2160 on 2400 give 0.05 to 0.95.
    rect->SetAnchors({area.x / w, area.y / h}, {(area.x + area.width) / w, (area.y + area.height) / h});
}

}  // namespace Nimbel::UI
