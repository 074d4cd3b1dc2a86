#pragma once

#include "engine/core/FolderTable.h"
#include "store/StoreRegistration.h"

// The start-up of this folder: the master rows join the serializer chain. Call once, before the master
// data is first read; throws std::logic_error when the rows have joined already.
class MasterDataRegistration {
public:
    static void Register();
    // Forgets the master data instance, so that the next use reads "mst.pbs" again; for tests (the
    // chain itself is emptied with the store's registration).
    static void Reset();

    // The folder table up to this folder: the store's, then this one.
    static constexpr auto Folders = engine::With(StoreRegistration::Folders, {"masterdata", Register, Reset});
};
