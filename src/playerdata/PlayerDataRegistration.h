#pragma once

// The start-up of this folder: installs the tamper-check constants from the application settings and
// joins the save-record resolver to the default serializer chain. Call once, after the settings are
// loaded and before the first save is read or written (the chain's InstallDefaultOptions may come before
// or after). Throws ItemCheckSettingsError for a missing or malformed setting and std::logic_error when
// the resolver has joined already.
class PlayerDataRegistration {
public:
    static void Register();
    // Forgets what Register and the user manager installed here; the chain is reset with
    // Nimbel::ResolverChain::Reset. For tests.
    static void Reset();
};
