/*
 * Looks a type up through an ordered list of resolvers, where an earlier member hides later ones
 * for the same type.
 */
#include "engine/codec/CompositeResolver.h"

#include <stdexcept>

namespace engine::codec {

CompositeResolver::CompositeResolver(std::vector<std::shared_ptr<const Resolver>> members)
    : _members(std::move(members)) {
    // Refusing null here lets GetFormatter call every member unchecked.
    for (const auto& member : _members)
        if (!member) throw std::invalid_argument("CompositeResolver: null member");
}

const FormatterBase* CompositeResolver::GetFormatter(std::type_index type) const {
    for (const auto& member : _members)
        if (const FormatterBase* formatter = member->GetFormatter(type)) return formatter;
    return nullptr;
}

}  // namespace engine::codec
