#pragma once

#include "assets/AssetsRegistration.h"
#include "engine/core/FolderTable.h"

// The start-up of the shop: the item displays' cell and the reward notice in their register slots.
// Call once, after the lower folders' registrations. The folder reaches no folder above it, so it
// declares no service slots.
class ShopRegistration {
public:
    static void Register();
    // The folder keeps nothing process-wide: the templates go with the engine's registry.
    static void Reset() {}

    // The folder table up to this folder: the asset bundles', then this one.
    static constexpr auto Folders = engine::With(AssetsRegistration::Folders, {"shop", Register, Reset});
};
