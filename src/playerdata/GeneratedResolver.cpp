#include "playerdata/GeneratedResolver.h"

namespace MessagePack::Resolvers {

const std::shared_ptr<GeneratedResolver>& GeneratedResolver::Instance() {
    static const std::shared_ptr<GeneratedResolver> instance = std::make_shared<GeneratedResolver>();
    return instance;
}

GeneratedResolver::GeneratedResolver() = default;

const engine::codec::FormatterBase* GeneratedResolver::GetFormatter(std::type_index type) const {
    return _table.GetFormatter(type);
}

}  // namespace MessagePack::Resolvers
