#pragma once

#include <cstdint>

namespace Nimbel {

// The screen size the game renders at and its frame rate. Start-up caps the screen's width once; the
// capped size then stays for the run.
class PerformanceSettings {
public:
    enum class ResolutionType : int32_t { Width = 0, Height = 1 };

    // Caps the side named by resolutionType at maxResolution pixels keeping the aspect ratio (the scale
    // in single precision, both sides rounded up) and asks the screen for that full-screen size. A side
    // at or below the cap keeps its size: the cap never enlarges the screen.
    static void SetResolution(float maxResolution, ResolutionType resolutionType);
    static void SetFps(int32_t fps);
    static int32_t Fps();

    // The capped size; the live screen size while SetResolution has not run.
    static int32_t Width();
    static int32_t Height();
    // The screen size before the cap; 0 while SetResolution has not run.
    static int32_t DefaultWidth();
    static int32_t DefaultHeight();

    static float GetRenderScale();
    static void SetRenderScale(float renderScale);

    // Forgets the cap; for tests.
    static void Reset();

    PerformanceSettings() = delete;
};

}  // namespace Nimbel
