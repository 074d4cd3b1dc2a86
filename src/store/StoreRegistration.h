#pragma once

#include "engine/core/FolderTable.h"

// The start-up of this folder: the local store takes its key from the application settings. Call once,
// after the settings are loaded and before the first file is read or written. Throws
// engine::AppSettingsError for a missing or malformed key setting.
class StoreRegistration {
public:
    static void Register();
    // Forgets the store's key and empties the serializer chain; for tests.
    static void Reset();

    // The folder table up to this folder, the lowest.
    static constexpr engine::FolderTable<1> Folders = {{{"store", Register, Reset}}};
};
