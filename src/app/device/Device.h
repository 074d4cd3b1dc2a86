#pragma once

namespace Nimbel::Common {

// Lengths on the screen in centimetres, from the screen's density as it was at start-up.
class Device {
public:
    // Reads the screen's density; start-up runs it once after the first scene has loaded. A density the
    // engine cannot tell (0 or less, or not finite) counts as 160 dpi, the engine's default, with a
    // warning in the log, so that lengths stay finite. Code that measures before start-up has read it
    // reads it then.
    static void RuntimeInitializeOnLoad();
    static float PixelToCentimeter(float pixel);
    static float CentimeterToPixel(float centimeter);
    // Forgets the density read; for tests.
    static void Reset();
};

}  // namespace Nimbel::Common
