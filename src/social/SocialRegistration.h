#pragma once

#include "engine/core/FolderTable.h"
#include "town/TownRegistration.h"

// The start-up of this folder: the profile window's templates (the window, the name and icon dialogs and
// the icon cell), and the home menu's way to the profile; the friend menu's templates (the window, its row
// and the friend trunk's dialog) and the friend town's scene, in place of its stand-in; the home header's player strip. Call once, after the lower folders'
// registrations. The folder reaches no folder above it, so it declares no service slots.
class SocialRegistration {
public:
    static void Register();
    static void Reset() {}

    // The folder table up to this folder: the town's, then this one.
    static constexpr auto Folders = engine::With(TownRegistration::Folders, {"social", Register, Reset});
};
