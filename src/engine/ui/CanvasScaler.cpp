/*
 * Computes the canvas scale from the screen size, reusing the last result while its inputs are
 * unchanged.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (_mode == ScaleMode::ConstantPixelSize) return _scaleFactor;
    if (_reference.x <= 0 || _reference.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    // The remembered sizes start at -1, which no size reaching this line equals.
    if (screenWidth == _lastWidth && screenHeight == _lastHeight && _match == _lastMatch &&
        _reference == _lastReference)
        return _lastScale;
    float logWidth = std::log2(screenWidth / _reference.x);
    float logHeight = std::log2(screenHeight / _reference.y);
    float match = std::clamp(_match, 0.0f, 1.0f);
    // Twice the reference width and half its height at match 0.5: logs 1 and -1 blend to 0, scale
    // 1.
    _lastScale = std::pow(2.0f, logWidth + (logHeight - logWidth) * match);
    _lastWidth = screenWidth;
    _lastHeight = screenHeight;
    _lastMatch = _match;
    _lastReference = _reference;
    return _lastScale;
}

}  // namespace engine
