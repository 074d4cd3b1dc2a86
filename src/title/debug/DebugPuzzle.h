#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The in-puzzle debug panel: its controls are laid out for the developer's own use and do nothing yet.
class DebugPuzzle final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::Button> close;
        engine::Ref<engine::Button> forcedClear;
        engine::Ref<engine::Button> hilightAll;
        engine::Ref<engine::Button> stopHighlight;
        engine::Ref<engine::Button> resetHint;
        engine::Ref<engine::Text> info;
        engine::Ref<engine::Text> dropItems;
    };

    explicit DebugPuzzle(Parts parts);

    const Parts& GetParts() const { return _parts; }

private:
    Parts _parts;
};
