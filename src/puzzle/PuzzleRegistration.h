#pragma once

#include "engine/core/FolderTable.h"
#include "progression/ProgressionRegistration.h"
#include "puzzle/PuzzleServices.h"

// The start-up of this folder: the puzzle scene, its windows and the result screen (their templates in
// their register slots, and the service that opens them), the stage bundles from the app's bundle cache,
// and a game that leaves for the home through the scene change. Call once, after the lower folders'
// registrations. It also answers the spot rules that the progression's popups ask for.
class PuzzleRegistration {
public:
    static void Register();
    // Forgets the stage templates' components and empties the folder's service slots (PuzzleServices);
    // for tests.
    static void Reset();

    // The folder table up to this folder: the progression's, then this one.
    static constexpr auto Folders = engine::With(ProgressionRegistration::Folders,
                                                 {"puzzle", Register, Reset, puzzle::PuzzleServices::Slots});
};
