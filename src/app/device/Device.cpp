/*
 * Converts between pixels and centimetres with two factors kept in one process-wide state. Both
 * conversions fetch them through Current(), which reads the density if nothing has done so yet.
 */
#include "app/device/Device.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"

namespace Nimbel::Common {

namespace {

constexpr float kFallbackDpi = 160;

struct Scale {
    bool initialized = false;
    float centimeterPerPixel = 0;
    float pixelPerCentimeter = 0;
};

Scale& State() {
    static Scale scale;
    return scale;
}

// Code that measures before start-up has read the density gets the density of now.
const Scale& Current() {
    if (!State().initialized) Device::RuntimeInitializeOnLoad();
    return State();
}

}  // namespace

void Device::RuntimeInitializeOnLoad() {
    float dpi = engine::Screen::Dpi();
    // The finite test is needed for NaN, for which dpi <= 0 is false.
    if (!std::isfinite(dpi) || dpi <= 0) {
        engine::Log::Warning("the screen's density is unknown; lengths on it are measured at 160 dpi");
        dpi = kFallbackDpi;
    }
    Scale& s = State();
    // At 160 dpi this is 2.54 / 160 = 0.015875 cm per pixel, and its inverse is 62.99 pixels per
    // cm.
    s.centimeterPerPixel = 2.54f / dpi;
    s.pixelPerCentimeter = 1 / s.centimeterPerPixel;
    s.initialized = true;
}

float Device::PixelToCentimeter(float pixel) {
    return pixel * Current().centimeterPerPixel;
}

float Device::CentimeterToPixel(float centimeter) {
    return centimeter * Current().pixelPerCentimeter;
}

void Device::Reset() {
    State() = Scale{};
}

}  // namespace Nimbel::Common
