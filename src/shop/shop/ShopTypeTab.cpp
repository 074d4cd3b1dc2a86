/*
 * Translates between tab types and button names in both directions, with Booster as the answer for
 * whatever neither direction knows.
 */
#include "shop/shop/ShopTypeTab.h"

ShopType ShopTypeTab::NameToType(std::optional<std::string_view> name) {
    // An empty optional equals none of these names, so it falls through to Booster without a check
    // of its own.
    if (name == TabNameLimited) return ShopType::Limited;
    if (name == TabNameRuby) return ShopType::Ruby;
    if (name == TabNameHeart) return ShopType::Heart;
    if (name == TabNameRecycle) return ShopType::Recycle;
    return ShopType::Booster;
}

std::string ShopTypeTab::TypeToName(ShopType type) {
    switch (type) {
        case ShopType::Limited:
            return std::string(TabNameLimited);
        case ShopType::Ruby:
            return std::string(TabNameRuby);
        case ShopType::Heart:
            return std::string(TabNameHeart);
        case ShopType::Recycle:
            return std::string(TabNameRecycle);
        // Booster itself takes this path too.
        default:
            return std::string(TabNameBooster);
    }
}
