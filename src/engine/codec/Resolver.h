#pragma once

#include <typeindex>

#include "engine/codec/Formatter.h"

namespace engine::codec {

// Tells which formatter serves a type. An implementation returns the same object for a type on every
// call, for as long as the resolver lives, and null for a type it does not know (so that the next
// resolver of a chain is asked).
class Resolver {
public:
    virtual ~Resolver() = default;
    virtual const FormatterBase* GetFormatter(std::type_index type) const = 0;
};

}  // namespace engine::codec
