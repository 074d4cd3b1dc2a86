#pragma once

// The start-up of this folder: installs the tamper-check constants from the application settings, joins
// the save-record resolver to the default serializer chain, and tells the server client, the UI kit and
// the localized labels of the saved player (whether a save exists, the account, the bundle stamp). Call
// once, after the settings are loaded and the lower folders have registered, and before the first save
// is read or written. Throws ItemCheckSettingsError for a missing or malformed setting and
// std::logic_error when the resolver has joined already.
class PlayerDataRegistration {
public:
    static void Register();
    // Forgets what Register installed and the user manager with every record it loaded; for tests (the
    // chain itself is emptied with the store's registration).
    static void Reset();
};
