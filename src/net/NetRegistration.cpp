/*
 * Register joins the message resolver to the serializer chain first and then loads the two groups
 * of settings; Reset shuts the transport down before it clears the session state and the hooks.
 */
#include "net/NetRegistration.h"

#include "net/AppEnvironment.h"
#include "net/ApplicationStatus.h"
#include "net/ClientHooks.h"
#include "net/NetworkTransport.h"
#include "net/messages/NetworkSchemaResolver.h"
#include "store/ResolverChain.h"

void NetRegistration::Register() {
    Nimbel::ResolverChain::Join(Nimbel::ResolverChain::Slot::ServerMessages,
                                MessagePack::Resolvers::NetworkSchemaResolver::Instance());
    Tarka::Network::AppEnvironment::LoadFromSettings();
    Tarka::Network::NetworkTransport::LoadFromSettings();
}

void NetRegistration::Reset() {
    Tarka::Network::NetworkTransport::Shutdown();
    Tarka::Network::ApplicationStatus::Reset();
    Tarka::Network::ClientHooks::Slots().Reset();
}
