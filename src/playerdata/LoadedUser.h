#pragma once

#include <functional>

#include "store/LocalData.h"

class ManagedItem;
class RubyProperty;
class StaminaSave;

// The loaded user save as the item records reach into it: a reply's item set sets the ruby total, moves
// granted hearts into the heart record and saves the user; the ruby report applies its reply to the item
// store. The user manager installs the accessor of its loaded user at start-up; the first Get creates
// the manager, as its own first use does.
class LoadedUser {
public:
    virtual ~LoadedUser() = default;

    virtual RubyProperty& RubyTotal() = 0;
    // Null until the user save has been completed against the master data.
    virtual StaminaSave* HeartRecord() = 0;
    virtual ManagedItem& ItemStore() = 0;
    // Rewrites the whole user save.
    virtual Nimbel::SaveStatus Save() = 0;

    static void Install(std::function<LoadedUser&()> accessor);
    // Forgets the accessor; for tests.
    static void Reset();
    // Throws std::logic_error while no accessor is installed.
    static LoadedUser& Get();
};
