#include "playerdata/GeneratedResolver.h"

#include "playerdata/DroppedItemSaveFormatter.h"
#include "playerdata/DroppedRubySaveFormatter.h"
#include "playerdata/ManagedItemFormatter.h"
#include "playerdata/StaminaSaveFormatter.h"

namespace MessagePack::Resolvers {

const std::shared_ptr<GeneratedResolver>& GeneratedResolver::Instance() {
    static const std::shared_ptr<GeneratedResolver> instance = std::make_shared<GeneratedResolver>();
    return instance;
}

GeneratedResolver::GeneratedResolver() {
    _table.Add<StaminaSave, StaminaSaveFormatter>();
    _table.Add<ManagedItem, ManagedItemFormatter>();
    _table.Add<DroppedItem, DroppedItemFormatter>();
    _table.Add<DroppedItemSave, DroppedItemSaveFormatter>();
    _table.Add<ItemSave, ItemSaveFormatter>();
    _table.Add<DroppedRubySave::ModifyItem, DroppedRubyItemFormatter>();
    _table.Add<DroppedRubySave, DroppedRubySaveFormatter>();
}

const engine::codec::FormatterBase* GeneratedResolver::GetFormatter(std::type_index type) const {
    return _table.GetFormatter(type);
}

}  // namespace MessagePack::Resolvers
