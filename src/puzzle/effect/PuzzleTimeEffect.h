#pragma once

#include <cstdint>

#include "app/text/LocalizeText.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/world/Animator.h"

// A popup of seconds over the HUD: the penalty of a missed tap or the time an extension adds. Its "Show"
// animation plays it in and out; nothing hides it again.
class PuzzleTimeEffect final : public engine::Component {
public:
    struct Parts {
        // A label whose text entry has a placeholder for the seconds.
        engine::Ref<LocalizeText> timeText;
        // Has the trigger "Show".
        engine::Ref<engine::Animator> animator;
    };

    PuzzleTimeEffect() = default;
    explicit PuzzleTimeEffect(Parts parts) : _parts(std::move(parts)) {}

    void ShowExtend(int32_t sec);
    // Places the popup at the screen position (its anchored UI position) first.
    void ShowPenalty(engine::Vector3 screenPosition, int32_t sec);

    const Parts& GetParts() const { return _parts; }

private:
    Parts _parts;
};
