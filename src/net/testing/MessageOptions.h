#pragma once

#include <memory>
#include <vector>

#include "engine/codec/CompositeResolver.h"
#include "engine/codec/SerializerOptions.h"
#include "masterdata/DataTableResolver.h"
#include "net/messages/NetworkSchemaResolver.h"

namespace Tarka::Network::testing {

// The links of the key-mapper chain that server messages reach: the master-data payload inside the
// "/datatable" reply, then the messages themselves, in their start-up order.
inline engine::codec::SerializerOptions MessageOptions() {
    return engine::codec::SerializerOptions(std::make_shared<engine::codec::CompositeResolver>(
        std::vector<std::shared_ptr<const engine::codec::Resolver>>{
            MessagePack::Resolvers::DataTableResolver::Instance(),
            MessagePack::Resolvers::NetworkSchemaResolver::Instance()}));
}

}  // namespace Tarka::Network::testing
