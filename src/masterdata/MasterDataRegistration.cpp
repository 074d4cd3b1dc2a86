/*
 * Joins the master row resolver to the serializer chain at start-up and lets tests drop the held
 * instance; Reset leaves the chain itself alone.
 */
#include "masterdata/MasterDataRegistration.h"

#include "masterdata/DataTableResolver.h"
#include "masterdata/MasterData.h"
#include "store/ResolverChain.h"

void MasterDataRegistration::Register() {
    Nimbel::ResolverChain::Join(Nimbel::ResolverChain::Slot::MasterRows,
                                MessagePack::Resolvers::DataTableResolver::Instance());
}

void MasterDataRegistration::Reset() {
    Tarka::Setting::MasterData::ResetInstance();
}
