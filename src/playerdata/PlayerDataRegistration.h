#pragma once

#include "app/AppRegistration.h"
#include "engine/core/FolderTable.h"
#include "playerdata/PlayerDataServices.h"

// The start-up of this folder: installs the tamper-check constants from the application settings, joins
// the save-record resolver to the default serializer chain, and tells the server client and the UI kit
// of the saved player (whether a save exists, the account, the bundle stamp) and of the scene flow. Call
// once, after the settings are loaded and the lower folders have registered, and before the first save
// is read or written. Throws ItemCheckSettingsError for a missing or malformed setting and
// std::logic_error when the resolver has joined already.
class PlayerDataRegistration {
public:
    static void Register();
    // Forgets the user manager with every record it loaded and empties the folder's service slots
    // (PlayerDataServices); for tests (the chain itself is emptied with the store's registration).
    static void Reset();

    // The folder table up to this folder: the UI kit's, then this one.
    static constexpr auto Folders =
        engine::With(AppRegistration::Folders, {"playerdata", Register, Reset, PlayerDataServices::Slots});
};
