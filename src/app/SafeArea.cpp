/*
 * Turns the screen's safe area into anchors given as fractions of the screen.
 */
#include "app/SafeArea.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Nimbel::UI {

void SafeArea::Awake() {
    const engine::ScreenRect area = engine::Screen::SafeArea();
    const int32_t width = engine::Screen::Width();
    const int32_t height = engine::Screen::Height();
    // A safe area as large as the screen leaves the panel's own anchors untouched.
    if (static_cast<int32_t>(area.width) == width && static_cast<int32_t>(area.height) == height) return;
    if (width <= 0 || height <= 0) return;
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // With width 2000, x 100 and area width 1800, the anchors run from 0.05 to 0.95.
    rect->SetAnchors({area.x / w, area.y / h}, {(area.x + area.width) / w, (area.y + area.height) / h});
}

}  // namespace Nimbel::UI
