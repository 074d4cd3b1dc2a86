/*
 * Builds one shared resolver on first use; its constructor fills the table, so later callers get
 * the same object with both formatters in place.
 */
#include "store/StoreResolver.h"

#include "store/ItemCountFormatter.h"
#include "store/SettingSaveFormatter.h"

namespace MessagePack::Resolvers {

const std::shared_ptr<const StoreResolver>& StoreResolver::Instance() {
    static const std::shared_ptr<const StoreResolver> instance = std::make_shared<const StoreResolver>();
    return instance;
}

StoreResolver::StoreResolver() {
    Add<SettingSave, SettingSaveFormatter>();
    Add<ItemCount, ItemCountFormatter>();
}

}  // namespace MessagePack::Resolvers
