#pragma once

#include <memory>

#include "engine/codec/TableResolver.h"

namespace MessagePack::Resolvers {

// The link of the key-mapper chain for master data: every row type, the row list of each table, the list
// of ints and the text map inside rows and payload, the payload record, the stamp record and the
// SerializerGenerator. It serves nothing else, so the chain asks its next link for any other type.
class DataTableResolver final : public engine::codec::TableResolver {
public:
    DataTableResolver();

    // The one resolver of the process, built on first use.
    static const std::shared_ptr<const DataTableResolver>& Instance();
};

}  // namespace MessagePack::Resolvers
