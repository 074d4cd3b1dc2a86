#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// Two floating developer buttons: one opens a developer menu, the other the puzzle's debug panel, a new
// one under the overlay at each click.
class DebugOverlay final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Button> puzzleButton;
        // Templates of the menu and of the puzzle's debug panel.
        std::string debugMenu;
        std::string puzzleDebugPanel;
    };

    explicit DebugOverlay(Parts parts) : _parts(std::move(parts)) {}

protected:
    void Awake() override;

private:
    Parts _parts;
};
