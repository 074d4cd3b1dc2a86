#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// A rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct Resolution {
    int32_t width = 0;
    int32_t height = 0;
    bool fullScreen = false;
    bool operator==(const Resolution&) const = default;
};

// The screen's facts, set by the program or a test. Requests the game makes of the screen (a
// resolution, a frame rate) are recorded for the frame loop and for tests; they do not change the size.
class Screen {
public:
    static int32_t Width();
    static int32_t Height();
    static void SetSize(int32_t width, int32_t height);

    // 0 means the density is unknown.
    static float Dpi();
    static void SetDpi(float dpi);

    // The full screen unless a safe area was set.
    static ScreenRect SafeArea();
    static void SetSafeArea(const ScreenRect& area);

    static void SetResolution(int32_t width, int32_t height, bool fullScreen);
    // The last requested resolution; none before the first request.
    static std::optional<Resolution> RequestedResolution();

    static int32_t TargetFrameRate();
    static void SetTargetFrameRate(int32_t fps);

    // The render pipeline's scale of the rendered image against the screen; 1 unless set.
    static float RenderScale();
    static void SetRenderScale(float scale);

    // Back to the defaults: 1920 x 1080 at 160 dpi, no safe area, no request, 60 frames per second,
    // render scale 1.
    static void Reset();
};

}  // namespace engine
