#pragma once

#include "engine/core/FolderTable.h"
#include "puzzle/PuzzleRegistration.h"

// The start-up of this folder. The town map's model is created by the screen that shows the town and
// needs nothing registered, and the town reaches no folder above it, so it declares no service slots.
class TownRegistration {
public:
    static void Register();
    // For tests: the folder keeps no process-wide state.
    static void Reset();

    // The folder table up to this folder: the puzzle's, then this one.
    static constexpr auto Folders = engine::With(PuzzleRegistration::Folders, {"town", Register, Reset});
};
