#pragma once

#include "engine/core/FolderTable.h"
#include "puzzle/PuzzleRegistration.h"
#include "town/TownServices.h"

// The start-up of this folder: the templates of the town's objects (placed decos, the dragged deco's
// cells, location icons, the trunk, production buildings and their popups, flying item icons, the
// resident), the location window, the skin picker and the store room with their cells and dialogs, and
// the component types of the residents' bundled models, and the home scene. The tutorial fills its slot
// (TownServices).
class TownRegistration {
public:
    static void Register();
    // Takes the residents' component types out of the bundle templates' registry and empties the folder's
    // service slots.
    static void Reset();

    // The folder table up to this folder: the puzzle's, then this one.
    static constexpr auto Folders =
        engine::With(PuzzleRegistration::Folders, {"town", Register, Reset, TownServices::Slots});
};
