#pragma once

#include "app/UIServices.h"
#include "engine/core/FolderTable.h"
#include "net/NetRegistration.h"

// The start-up of this folder: the UI kit's templates (the global canvas, its popups and the window
// register), the notice and support pages of the server environment for the canvas's browser links,
// and the texts and message popups that the server client shows its failures with. Call once, after the
// server environment is read and before the first scene loads.
class AppRegistration {
public:
    static void Register();
    // Puts the kit's process-wide state back as at start: its service slots empty, no screen cap or
    // density read, no server clock, the default language and no texts; for tests.
    static void Reset();

    // The folder table up to this folder: the server client's, then this one.
    static constexpr auto Folders =
        engine::With(NetRegistration::Folders, {"app", Register, Reset, Nimbel::UI::UIServices::Slots});
};
