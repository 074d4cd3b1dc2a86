#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "masterdata/ShopMaster.h"

// The shop's tabs by the names their buttons bear.
class ShopTypeTab {
public:
    static constexpr std::string_view TabNameLimited = "LimitedPackage";
    static constexpr std::string_view TabNameRuby = "Ruby";
    static constexpr std::string_view TabNameBooster = "Booster";
    static constexpr std::string_view TabNameHeart = "Heart";
    static constexpr std::string_view TabNameRecycle = "Recycle";

    // Booster for no name and for a name no tab bears.
    static ShopType NameToType(std::optional<std::string_view> name);
    // "Booster" for a value no tab has.
    static std::string TypeToName(ShopType type);
};
