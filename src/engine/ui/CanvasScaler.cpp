#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (_mode == ScaleMode::ConstantPixelSize) return _scaleFactor;
    if (_reference.x <= 0 || _reference.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    float logWidth = std::log2(screenWidth / _reference.x);
    float logHeight = std::log2(screenHeight / _reference.y);
    float match = std::clamp(_match, 0.0f, 1.0f);
    return std::pow(2.0f, logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
