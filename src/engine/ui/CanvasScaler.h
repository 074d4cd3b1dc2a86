#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// How big a canvas unit is in screen pixels. With ScaleWithScreenSize the canvas is laid out for the
// reference resolution and scaled to the screen, matching its width (0), its height (1) or a blend between
// them (logarithmically, so that 0.5 treats doubling one side like halving the other).
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode GetScaleMode() const { return _mode; }
    void SetScaleMode(ScaleMode mode) { _mode = mode; }
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor; }
    Vector2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(Vector2 resolution) { _reference = resolution; }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match) { _match = match; }
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float ppu) { _referencePixelsPerUnit = ppu; }

    // Screen pixels per canvas unit for a screen of this size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;

private:
    ScaleMode _mode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1;
    Vector2 _reference{800, 600};
    float _match = 0;
    float _referencePixelsPerUnit = 100;
    // The last scaled answer and what it was computed from: a canvas asks every frame and on every raycast,
    // and the screen and the settings seldom change.
    mutable Vector2 _lastReference;
    mutable float _lastMatch = -1;
    mutable float _lastWidth = -1;
    mutable float _lastHeight = -1;
    mutable float _lastScale = 1;
};

}  // namespace engine
