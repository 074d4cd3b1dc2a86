#pragma once

#include "engine/core/FolderTable.h"
#include "title/TitleRegistration.h"

// The start-up of this folder: the tutorial's games of the puzzle scene (the tutorial model with its
// rules, the rule template and the tutorial popup's template in its register slot), the tutorial's home
// model, and its story, review and present dialogs. Call once, after the lower folders' registrations.
class TutorialRegistration {
public:
    static void Register();
    // Takes the tutorial's services out of the lower folders' slots; for tests.
    static void Reset();

    // The folder table up to this folder: the title's, then this one, which reaches nothing above it.
    static constexpr auto Folders = engine::With(TitleRegistration::Folders, {"tutorial", Register, Reset});
};
