#pragma once

#include "engine/core/FolderTable.h"
#include "puzzle/PuzzleRegistration.h"

// The start-up of this folder: the templates of the town's objects (placed decos, the dragged deco's
// cells, location icons, the trunk, production buildings and their popups, flying item icons, the
// resident) and the component types of the residents' bundled models.
// The town reaches no folder above it, so it declares no service slots.
class TownRegistration {
public:
    static void Register();
    // Takes the residents' component types out of the bundle templates' registry.
    static void Reset();

    // The folder table up to this folder: the puzzle's, then this one.
    static constexpr auto Folders = engine::With(PuzzleRegistration::Folders, {"town", Register, Reset});
};
