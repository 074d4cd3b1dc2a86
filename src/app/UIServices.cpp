/*
 * Defines the folder's service slots, which register with one shared table as they are
 * constructed.
 */
#include "app/UIServices.h"

namespace Nimbel::UI {

// A function-local static, so the table exists before the first slot needs it during static
// initialisation.
engine::ServiceSlots& UIServices::Slots() {
    static engine::ServiceSlots slots("app");
    return slots;
}

engine::ServiceSlot<IPageAddresses> UIServices::Pages{Slots(), "UIServices::Pages"};
engine::ServiceSlot<IPlayerIdentity> UIServices::Player{Slots(), "UIServices::Player"};
engine::ServiceSlot<IPlayerState> UIServices::PlayerState{Slots(), "UIServices::PlayerState"};
engine::ServiceSlot<IUISound> UIServices::Sound{Slots(), "UIServices::Sound"};
engine::ServiceSlot<IIconCache> UIServices::Icons{Slots(), "UIServices::Icons"};

}  // namespace Nimbel::UI
