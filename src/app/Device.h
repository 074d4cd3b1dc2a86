#pragma once

namespace Nimbel::Common {

// Lengths on the screen in centimetres, from the screen's density as it was at start-up.
class Device {
public:
    // Reads the screen's density; start-up runs it once after the first scene has loaded. A density the
    // engine cannot tell (0) counts as 160 dpi, the engine's default, so that lengths stay finite.
    static void RuntimeInitializeOnLoad();
    static float PixelToCentimeter(float pixel);
    static float CentimeterToPixel(float centimeter);
};

}  // namespace Nimbel::Common
