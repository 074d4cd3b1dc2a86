#pragma once

#include "engine/core/FolderTable.h"
#include "masterdata/MasterDataRegistration.h"
#include "net/ClientHooks.h"

// The start-up of this folder: the server messages join the serializer chain, and the server's
// addresses and the request client's key and limits are read from the application settings. Call once,
// after the settings are loaded. Throws engine::AppSettingsError for a missing or malformed setting and
// std::logic_error when the messages have joined already.
class NetRegistration {
public:
    static void Register();
    // Drops the request client (calls in flight never complete), the session state and empties the
    // folder's service slots (ClientHooks); for tests.
    static void Reset();

    // The folder table up to this folder: the master data's, then this one.
    static constexpr auto Folders = engine::With(
        MasterDataRegistration::Folders, {"net", Register, Reset, Tarka::Network::ClientHooks::Slots});
};
