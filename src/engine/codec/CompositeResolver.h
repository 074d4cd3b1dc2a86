#pragma once

#include <memory>
#include <vector>

#include "engine/codec/Resolver.h"

namespace engine::codec {

// Asks its members in order; the first that knows a type serves it.
class CompositeResolver : public Resolver {
public:
    explicit CompositeResolver(std::vector<std::shared_ptr<const Resolver>> members);

    const FormatterBase* GetFormatter(std::type_index type) const override;

private:
    std::vector<std::shared_ptr<const Resolver>> _members;
};

}  // namespace engine::codec
