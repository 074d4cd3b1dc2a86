#pragma once

#include "assets/AssetsRegistration.h"
#include "engine/core/FolderTable.h"
#include "shop/ShopServices.h"

// The start-up of the shop: the item displays' cell and the reward notice, the shop window with its row
// and confirmations, and the gacha's windows in their register slots. Call once, after the lower
// folders' registrations.
class ShopRegistration {
public:
    static void Register();
    // Empties the folder's slots; the templates go with the engine's registry.
    static void Reset() { ShopServices::Slots().Reset(); }

    // The folder table up to this folder: the asset bundles', then this one.
    static constexpr auto Folders =
        engine::With(AssetsRegistration::Folders, {"shop", Register, Reset, ShopServices::Slots});
};
