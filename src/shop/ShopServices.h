#pragma once

#include <cstdint>

#include "engine/core/ServiceSlot.h"

// What the shop's screens reach above their folder, each through a slot that the higher folder fills in
// its registration.

// What rubies were spent on, as the analytics name it.
enum class RubyUsageType : std::int32_t {
    Shop = 0,
    ShopHeartRecover = 1,
    Gacha = 6,
};

// The analytics event of a ruby purchase made through the server.
class IRubyUsageEvents {
public:
    virtual ~IRubyUsageEvents() = default;
    // parameter: the shop row's id for Shop, the draw count for Gacha, 0 otherwise.
    virtual void RubyUsageEvent(RubyUsageType type, std::int32_t parameter, std::int32_t amount) = 0;
};

// The home menu, opened from the gacha as a plain window.
class IShopMenu {
public:
    virtual ~IShopMenu() = default;
    virtual void OpenMenu() = 0;
};

class ShopServices {
public:
    // The title's analytics.
    static engine::ServiceSlot<IRubyUsageEvents> RubyUsage;
    // The progression's home menu.
    static engine::ServiceSlot<IShopMenu> Menu;

    static engine::ServiceSlots& Slots();
};
