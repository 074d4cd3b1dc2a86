/*
 * Configures the local store from the application settings, which must already be loaded; Reset
 * undoes this and clears the resolver chain.
 */
#include "store/StoreRegistration.h"

#include "store/LocalData.h"
#include "store/LocalStoreSettings.h"
#include "store/ResolverChain.h"

void StoreRegistration::Register() {
    Nimbel::LocalData::Configure(Nimbel::LocalStoreSettings::FromAppSettings());
}

void StoreRegistration::Reset() {
    Nimbel::ResolverChain::Reset();
    Nimbel::LocalData::ResetConfiguration();
}
