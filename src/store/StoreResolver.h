#pragma once

#include <memory>

#include "engine/codec/TableResolver.h"

namespace MessagePack::Resolvers {

// The formatters of the store's own records (sound settings, item counts): always the first member of
// the default serializer chain, so a save can be written before any subsystem has joined.
class StoreResolver final : public engine::codec::TableResolver {
public:
    static const std::shared_ptr<const StoreResolver>& Instance();

    StoreResolver();
};

}  // namespace MessagePack::Resolvers
