/*
 * Defines the shop's service slots and the group they are constructed with.
 */
#include "shop/ShopServices.h"

engine::ServiceSlots& ShopServices::Slots() {
    // Built on the first call, so the group exists before the slots below, which ask for it during
    // static initialisation.
    static engine::ServiceSlots slots("shop");
    return slots;
}

engine::ServiceSlot<IRubyUsageEvents> ShopServices::RubyUsage{Slots(), "ShopServices::RubyUsage"};
engine::ServiceSlot<IShopMenu> ShopServices::Menu{Slots(), "ShopServices::Menu"};
