#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// Components that fit a screen's layout to the device when they wake.
namespace Nimbel::UI {

// Fits the canvas scaler of its object to the screen when it wakes: screens narrower than 16:9 blend
// towards matching the width so that the layout keeps its sides.
class CanvasAspectFitter final : public engine::Component {
public:
    // The scaler's match for a screen of this size.
    static float MatchFor(int32_t width, int32_t height);

protected:
    void Awake() override;
};

// Fits its panel into the screen's safe area once, when it wakes.
class SafeArea final : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace Nimbel::UI
