#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>

#include "engine/codec/Resolver.h"
#include "engine/codec/TableResolver.h"

namespace MessagePack::Resolvers {

// Serves the key mapper of every server message record (requests, responses, shared records and the
// error record) and of the list and map shapes their fields use; nothing else, so that the next resolver
// of the chain serves every other type. Start-up joins the shared instance to the chain after the save
// and master-data resolvers.
class NetworkSchemaResolver final : public engine::codec::Resolver {
public:
    // Built on first use; every mapper is made once and shared by all calls.
    static std::shared_ptr<const NetworkSchemaResolver> Instance();

    const engine::codec::FormatterBase* GetFormatter(std::type_index type) const override;
    std::size_t Size() const { return _rows.Size(); }

private:
    NetworkSchemaResolver();

    engine::codec::TableResolver _rows;
};

}  // namespace MessagePack::Resolvers
