/*
 * Keeps the screen's values in one process-wide state that the setters overwrite and the getters
 * read back. Values are stored as given, without range checks.
 */
#include "engine/platform/Screen.h"

namespace engine {
namespace {

// These initialisers are also what Reset restores, so a new field with a default here is reset
// too.
struct ScreenState {
    int32_t width = 1920;
    int32_t height = 1080;
    float dpi = 160;
    std::optional<ScreenRect> safeArea;
    std::optional<Resolution> requested;
    int32_t targetFrameRate = 60;
    float renderScale = 1;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int32_t Screen::Width() {
    return State().width;
}
int32_t Screen::Height() {
    return State().height;
}

void Screen::SetSize(int32_t width, int32_t height) {
    State().width = width;
    State().height = height;
}

float Screen::Dpi() {
    return State().dpi;
}
void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}

ScreenRect Screen::SafeArea() {
    const auto& s = State();
    // The fallback is computed on each call and follows a later SetSize: 800 x 600 gives {0, 0,
    // 800, 600}. An area that was set stays as it is when the size changes.
    if (s.safeArea) return *s.safeArea;
    return ScreenRect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSafeArea(const ScreenRect& area) {
    State().safeArea = area;
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullScreen) {
    State().requested = Resolution{width, height, fullScreen};
}

std::optional<Resolution> Screen::RequestedResolution() {
    return State().requested;
}

int32_t Screen::TargetFrameRate() {
    return State().targetFrameRate;
}
void Screen::SetTargetFrameRate(int32_t fps) {
    State().targetFrameRate = fps;
}

float Screen::RenderScale() {
    return State().renderScale;
}
void Screen::SetRenderScale(float scale) {
    State().renderScale = scale;
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace engine
