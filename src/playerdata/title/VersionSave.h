#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/ArrayRecordFormatter.h"

// The app version that last ran with this save, kept inside the profile. A change of version makes the
// app fetch the master tables again; an upgrade from 1.0.3 or older also marks the save for the one-time
// repair of the player icons that friendship rewards should have granted.
class VersionSave {
public:
    // Null (read from a shorter stored form) compares like the empty text.
    std::optional<std::string> SavedAppVersion = std::string();
    bool NeedFixFriendShipRewardIcon = false;

    // False when the running app's version is the saved one (exactly). Otherwise marks the icon repair
    // when the saved version parses and is 1.0.3 or lower, stores the running version and gives true;
    // the caller saves.
    bool IsVersionUpdated();
    bool IsVersionUpdated(std::string_view runningVersion);

    bool operator==(const VersionSave&) const = default;
};

// Saved form: [SavedAppVersion, NeedFixFriendShipRewardIcon]; a missing version reads as null, a missing
// flag as false.
class VersionSaveFormatter final : public engine::codec::ArrayRecordFormatter<VersionSave> {
public:
    VersionSaveFormatter();
};
