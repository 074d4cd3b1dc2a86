#pragma once

#include "engine/core/Component.h"

namespace Nimbel::UI {

// Fits its panel into the screen's safe area once, when it wakes.
class SafeArea final : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace Nimbel::UI
