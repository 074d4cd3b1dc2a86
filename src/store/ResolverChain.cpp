/*
 * Holds the joined resolvers in one state shared by the whole process and builds the serializer's
 * default chain from it. Join fills a slot, Build lists the store's resolver and then the filled
 * slots, and InstallDefaultOptions makes that chain the default. A chain is a snapshot of the
 * slots, so a later Join has to install a new one.
 */
#include "store/ResolverChain.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "engine/codec/SerializerOptions.h"
#include "store/StoreResolver.h"

namespace Nimbel {
namespace {

struct ChainState {
    // Indexed by the value of Slot, so the order of the enumerators is the order of lookup.
    std::array<std::shared_ptr<const engine::codec::Resolver>, 3> slots;
    bool installed = false;
};

ChainState& State() {
    static ChainState state;
    return state;
}

const char* SlotName(ResolverChain::Slot slot) {
    switch (slot) {
        case ResolverChain::Slot::SaveRecords:
            return "save records";
        case ResolverChain::Slot::MasterRows:
            return "master rows";
        case ResolverChain::Slot::ServerMessages:
            break;
    }
    return "server messages";
}

}  // namespace

void ResolverChain::Join(Slot slot, std::shared_ptr<const engine::codec::Resolver> resolver) {
    // Null is refused because an empty pointer marks a free slot.
    if (!resolver)
        throw std::invalid_argument(std::string("ResolverChain: null resolver for ") + SlotName(slot));
    auto& held = State().slots[static_cast<std::size_t>(slot)];
    // Thrown before the move, so the resolver already in the slot stays.
    if (held) throw std::logic_error(std::string("ResolverChain: the ") + SlotName(slot) + " slot is taken");
    held = std::move(resolver);
    if (State().installed) InstallDefaultOptions();
}

std::shared_ptr<const engine::codec::CompositeResolver> ResolverChain::Build() {
    std::vector<std::shared_ptr<const engine::codec::Resolver>> members{
        MessagePack::Resolvers::StoreResolver::Instance()};
    for (const auto& joined : State().slots)
        if (joined) members.push_back(joined);
    return std::make_shared<const engine::codec::CompositeResolver>(std::move(members));
}

void ResolverChain::InstallDefaultOptions() {
    engine::codec::SerializerOptions::SetDefault(
        std::make_shared<const engine::codec::SerializerOptions>(Build()));
    State().installed = true;
}

void ResolverChain::Reset() {
    State() = ChainState{};
    engine::codec::SerializerOptions::ResetDefault();
}

}  // namespace Nimbel
