#pragma once

#include <memory>

#include "engine/codec/CompositeResolver.h"
#include "engine/codec/Resolver.h"

namespace Nimbel {

// The resolver chain of every serialization that passes no options of its own: the store's own records
// first, then the save records, then the master rows, then the server messages, then the codec's
// built-in formatters; the first that knows a type serves it. The store's records are always in place;
// the others join from their subsystems at start-up:
//     ResolverChain::Join(ResolverChain::Slot::MasterRows, masterRowResolver);
//     ResolverChain::InstallDefaultOptions();
class ResolverChain {
public:
    enum class Slot { SaveRecords, MasterRows, ServerMessages };

    // Puts a resolver in its place. When the default options are already installed they are installed
    // again with it. Throws std::logic_error for a slot that already holds one.
    static void Join(Slot slot, std::shared_ptr<const engine::codec::Resolver> resolver);

    // Sets the serializer's default options to the chain of the members present.
    static void InstallDefaultOptions();

    // The chain of the members present, in order.
    static std::shared_ptr<const engine::codec::CompositeResolver> Build();

    // Empties the joined slots and restores the codec's own default; for tests.
    static void Reset();
};

}  // namespace Nimbel
