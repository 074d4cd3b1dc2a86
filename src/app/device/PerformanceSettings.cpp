/*
 * Caps the screen's resolution and remembers the sizes before and after the cap in one
 * process-wide state. The size getters answer from that state, while frame rate and render scale
 * are not stored here but go straight to the engine's screen.
 */
#include "app/device/PerformanceSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"

namespace Nimbel {

namespace {

struct Sizes {
    int32_t width = 0;
    int32_t height = 0;
    int32_t originalWidth = 0;
    int32_t originalHeight = 0;
};

Sizes& State() {
    static Sizes sizes;
    return sizes;
}

}  // namespace

void PerformanceSettings::SetResolution(float maxResolution, ResolutionType resolutionType) {
    Sizes& s = State();
    // Read anew on each call, so a second cap starts from the size the screen reports at that
    // time.
    s.originalWidth = engine::Screen::Width();
    s.originalHeight = engine::Screen::Height();
    const int32_t reference = resolutionType == ResolutionType::Width ? s.originalWidth : s.originalHeight;
    // Single precision on purpose: 1920 / 3200 lands a little above 0.6, which rounds both sides up.
    const float scale = std::min(maxResolution / static_cast<float>(reference), 1.0f);
    // 2340 x 1080 capped at a width of 1920 has a scale of about 0.8205; the height comes to
    // 886.15 and is rounded up to 887.
    s.width = static_cast<int32_t>(std::ceil(scale * static_cast<float>(s.originalWidth)));
    s.height = static_cast<int32_t>(std::ceil(scale * static_cast<float>(s.originalHeight)));
    engine::Screen::SetResolution(s.width, s.height, true);
}

void PerformanceSettings::SetFps(int32_t fps) {
    engine::Screen::SetTargetFrameRate(fps);
}

int32_t PerformanceSettings::Fps() {
    return engine::Screen::TargetFrameRate();
}

int32_t PerformanceSettings::Width() {
    // A stored 0 means that no cap has been set.
    return State().width != 0 ? State().width : engine::Screen::Width();
}

int32_t PerformanceSettings::Height() {
    return State().height != 0 ? State().height : engine::Screen::Height();
}

int32_t PerformanceSettings::DefaultWidth() {
    return State().originalWidth;
}

int32_t PerformanceSettings::DefaultHeight() {
    return State().originalHeight;
}

float PerformanceSettings::GetRenderScale() {
    return engine::Screen::RenderScale();
}

void PerformanceSettings::SetRenderScale(float renderScale) {
    engine::Screen::SetRenderScale(renderScale);
}

// Only the stored sizes are cleared; the screen is not asked to return to its earlier resolution.
void PerformanceSettings::Reset() {
    State() = Sizes{};
}

}  // namespace Nimbel
