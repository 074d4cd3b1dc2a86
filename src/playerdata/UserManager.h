#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/messages/HomeMessages.h"
#include "playerdata/UserSave.h"
#include "playerdata/assets/AssetBundleSave.h"
#include "playerdata/progression/AchievementSave.h"
#include "playerdata/social/FriendManager.h"
#include "playerdata/social/TrunkData.h"
#include "playerdata/title/NotificationSave.h"

// The owner of the player's loaded state for the life of the process: the user save, the notification
// record and the bundle state, loaded from their files on first use, and the friend list and trunk
// counters that only the home reply fills. Records are written by their own Save calls, never by the
// manager. Main thread only.
class UserManager {
public:
    // The one instance; the first use creates it and loads the three files (Init).
    static UserManager& Instance();
    // Whether "us.pbs" exists; does not create the instance.
    static bool IsUserExist();
    // Whether the first use has happened: start-up without a save leaves the saves untouched.
    static bool HasInstance();
    // Forgets the instance, so that the next use loads the files again; for tests.
    static void ResetInstance();

    // Never null. Replaced by MigrationUserFromBackup and ResetUser (User), DeleteAssetBundleSave and
    // ResetUser (AssetBundle), ResetUser (Notification): code that keeps the old record keeps the old one.
    std::shared_ptr<UserSave> User;
    std::shared_ptr<AssetBundleSave> AssetBundle;
    std::shared_ptr<NotificationSave> Notification;

    FriendManager& Friend() { return _friend; }
    TrunkData& MapTrunk() { return _mapTrunk; }
    TrunkData& FriendTrunk() { return _friendTrunk; }

    bool IsTutorialFinished() const { return User->Tutorial->IsFinished(); }

    // Loads "us.pbs" (a new record when it is missing or unreadable) and completes it when the master
    // data is there, then "nt.pbs" and "ab.pbs" likewise. Writes nothing.
    void Init();
    // Whether Init found a "us.pbs" that gave no record (the store kept it aside): User is then a new
    // record with nothing of the player's, which start-up must not write over the file.
    bool IsUserSaveUnreadable() const { return _userSaveUnreadable; }
    // The home reply's friend lists and trunk counters; nothing is saved.
    void UpdateByHomeResponse(const Tarka::Response::HomeGet& response);
    // A location with a row of its own, one of whose ordinary (not tutorial) spots the player owns.
    bool IsLocationOpen(std::int32_t locationId) const;
    // Draws the daily and weekly challenges anew when due, and saves the user save when they were.
    void UpdateDailyContents();
    // The one way an event of play reaches the achievement counters and the daily and weekly slots;
    // every call, whatever the type (one outside the enumeration counts nothing), ends with
    // UpdateAchievementStatus. Does not save the user save: the caller saves.
    void UpdateAchievement(AchievementType type, std::int32_t value1, std::int32_t value2);
    // Records the total challenges just reached and queues a notice for each of them and for every daily
    // or weekly slot finished since the last call (each notice writes "nt.pbs"), then lights the
    // challenge badges that have something waiting. It only ever lights a badge; the user save is the
    // caller's to save.
    void UpdateAchievementStatus();
    // Lights the quest badge when some offered quest can be completed with the items in hand, and puts
    // it out otherwise.
    void UpdateQuestNotification();
    // Repairs the loaded user save against the master data: the hearts, the default spots (owned, never
    // new) and, once after an update from 1.0.3 or older, the player icons that friendship rewards should
    // have granted. Needs complete master data. Does not save; the caller saves.
    static void ValidateAndRepair();
    // The user save of a backup text in place of the current one, with the new account's id and password,
    // completed and saved. A text that does not decode throws (engine::codec::CodecError) before anything
    // changes.
    void MigrationUserFromBackup(std::string_view clientRecord, std::int32_t userId, std::string password);
    // Deletes "ab.pbs", takes a new bundle state (not saved until its next save) and empties the
    // device's cache of downloaded bundles.
    void DeleteAssetBundleSave();
    // A new player: no bundle state or bundle cache, a new user save (completed and saved) and a new
    // notification record (saved).
    void ResetUser();

private:
    UserManager();

    bool _userSaveUnreadable = false;
    FriendManager _friend;
    TrunkData _mapTrunk{1};
    TrunkData _friendTrunk{5};
};
