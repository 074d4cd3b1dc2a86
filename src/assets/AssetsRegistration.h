#pragma once

#include "engine/core/FolderTable.h"
#include "playerdata/PlayerDataRegistration.h"

// The start-up of the asset bundles: the delivery network's client from the settings, the emptying of
// the device's bundle cache that the user manager runs when the support menu clears the bundle state,
// the download window's template, the window as the scene change opens it, and the bundle cache loading
// ahead the bundles of the scene a change enters.
// Call once, after the settings are loaded and the lower folders have registered. Throws
// engine::AppSettingsError for a malformed setting.
class AssetsRegistration {
public:
    static void Register();
    // Unloads every loaded bundle and drops the delivery client; for tests.
    static void Reset();

    // The folder table up to this folder: the player data's, then this one.
    static constexpr auto Folders =
        engine::With(PlayerDataRegistration::Folders, {"assets", Register, Reset});
};
