#pragma once

#include <stdexcept>

#include "engine/platform/AppSettings.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/ScratchFolder.h"
#include "store/LocalData.h"
#include "store/LocalStoreSettings.h"
#include "store/ResolverChain.h"

// A fresh persistent folder with the local store keyed from the shipped settings and the default
// serializer options installed from the resolver chain as it stands, for as long as one benchmark runs.
// Resolvers a benchmark needs join the chain before this is built.
class ScratchLocalStore {
public:
    ScratchLocalStore() {
        if (!engine::PersistentData::SetRoot(_folder.Path()) || !engine::AppSettings::Load())
            throw std::runtime_error("cannot prepare the persistent folder or the settings");
        Nimbel::LocalData::Configure(Nimbel::LocalStoreSettings::FromAppSettings());
        Nimbel::ResolverChain::InstallDefaultOptions();
    }
    ~ScratchLocalStore() {
        Nimbel::LocalData::ResetConfiguration();
        engine::PersistentData::Reset();
    }
    ScratchLocalStore(const ScratchLocalStore&) = delete;
    ScratchLocalStore& operator=(const ScratchLocalStore&) = delete;

private:
    engine::ScratchFolder _folder;
};
