#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/ServiceSlot.h"
#include "store/ItemData.h"

// What the progression's screens reach above their folder, each through a slot that the higher folder
// fills in its registration.

// The spot rules of the puzzle.
class ISpotDrops {
public:
    virtual ~ISpotDrops() = default;
    // The item that a spot's rise from one level to another starts to drop, count 1; none when its drops
    // stay the same or either level has no stage.
    virtual std::optional<ItemData> GetNewDropItem(std::int32_t spotId, std::int32_t beforeLevel,
                                                   std::int32_t afterLevel) = 0;
};

namespace Nimbel::UI {
class UIStack;
}

// A window of a folder above this one that the home menu opens over itself.
class IMenuWindow {
public:
    virtual ~IMenuWindow() = default;
    // Pushes the window and shows it; onClosed (when given) runs once it has left the stack.
    virtual void Open(Nimbel::UI::UIStack& stack, std::function<void()> onClosed) = 0;
};

class ProgressionServices {
public:
    // The puzzle's; empty, a spot's level-up shows no new drop.
    static engine::ServiceSlot<ISpotDrops> SpotDrops;

    // The home menu's entries that open windows of other folders: the profile (social), the collection
    // book and the account migration (title).
    static engine::ServiceSlot<IMenuWindow> ProfileWindow;
    static engine::ServiceSlot<IMenuWindow> CollectionWindow;
    static engine::ServiceSlot<IMenuWindow> MigrationDialog;

    static engine::ServiceSlots& Slots();
};
