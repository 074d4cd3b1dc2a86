#pragma once

#include "assets/AssetsRegistration.h"
#include "engine/core/FolderTable.h"

// The start-up of the progression: the challenge window's templates (the window, its cell and the hint
// dialog) in their register slots. Call once, after the lower folders' registrations.
class ProgressionRegistration {
public:
    static void Register();
    // The folder keeps nothing process-wide: the templates go with the engine's registry.
    static void Reset() {}

    // The folder table up to this folder: the asset bundles', then this one.
    static constexpr auto Folders =
        engine::With(AssetsRegistration::Folders, {"progression", Register, Reset});
};
