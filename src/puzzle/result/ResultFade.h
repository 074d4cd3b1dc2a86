#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace puzzle {

// The alpha of a canvas group from its value now to `to` over `duration` seconds of game time; the tween
// does nothing more once the group is gone.
inline engine::Tween FadeTo(engine::CanvasGroup& group, float to, float duration) {
    engine::Ref<engine::CanvasGroup> target(group);
    return engine::Tween::To<float>([target] { return target ? target->Alpha() : 0.0f; },
                                    [target](float alpha) {
                                        if (target) target->SetAlpha(alpha);
                                    },
                                    to, duration)
        .SetTarget(&group);
}

// The same for the colour alpha of one graphic (a label, an image).
inline engine::Tween FadeTo(engine::Graphic& graphic, float to, float duration) {
    engine::Ref<engine::Graphic> target(graphic);
    return engine::Tween::To<float>([target] { return target ? target->GetColor().a : 0.0f; },
                                    [target](float alpha) {
                                        if (target) target->SetColor(target->GetColor().WithAlpha(alpha));
                                    },
                                    to, duration)
        .SetTarget(&graphic);
}

}  // namespace puzzle
