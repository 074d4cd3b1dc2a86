#pragma once

// The start-up of this folder: the master rows join the serializer chain. Call once, before the master
// data is first read; throws std::logic_error when the rows have joined already.
class MasterDataRegistration {
public:
    static void Register();
    // Forgets the master data instance, so that the next use reads "mst.pbs" again; for tests (the
    // chain itself is emptied with the store's registration).
    static void Reset();
};
