#pragma once

#include "engine/core/FolderTable.h"
#include "progression/ProgressionServices.h"
#include "shop/ShopRegistration.h"

// The start-up of the progression: the challenge window's templates (the window, its cell and the hint
// dialog), the level-up popups' and the resident's friendship dialog with its cell, the quest window with
// its cell, the event window and the collection book with its cell, in their register slots. Call once,
// after the lower folders' registrations.
class ProgressionRegistration {
public:
    static void Register();
    // Empties the folder's slots; the templates go with the engine's registry.
    static void Reset() { ProgressionServices::Slots().Reset(); }

    // The folder table up to this folder: the shop's, then this one.
    static constexpr auto Folders =
        engine::With(ShopRegistration::Folders, {"progression", Register, Reset, ProgressionServices::Slots});
};
