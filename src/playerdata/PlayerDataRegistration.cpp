#include "playerdata/PlayerDataRegistration.h"

#include "playerdata/GeneratedResolver.h"
#include "playerdata/ItemCheckSettings.h"
#include "playerdata/LoadedUser.h"
#include "store/ResolverChain.h"

void PlayerDataRegistration::Register() {
    // The check constants first: reading a queued ruby record computes its check value.
    ItemCheckSettings::Configure(ItemCheckSettings::FromAppSettings());
    Nimbel::ResolverChain::Join(Nimbel::ResolverChain::Slot::SaveRecords,
                                MessagePack::Resolvers::GeneratedResolver::Instance());
}

void PlayerDataRegistration::Reset() {
    ItemCheckSettings::Reset();
    LoadedUser::Reset();
}
