#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/codec/ArrayRecordFormatter.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ProfileMessages.h"
#include "playerdata/RecordStream.h"
#include "playerdata/title/VersionSave.h"

// Experience as the header bars show it: earned within the level, the level's span, and the level.
struct ExpData {
    std::int32_t CurrentXp = 0;
    std::int32_t MaxXp = 0;
    std::int32_t Lv = 0;

    bool operator==(const ExpData&) const = default;
};

// The player's account and profile, the first member of the user save: the credentials the server issued,
// name, icon, experience and the level derived from it, language, and the times of the last backup and
// of the last daily status event. Nothing here saves; callers save the user save.
class ProfileSave {
public:
    // In stored order, with what a new record holds. A shorter stored form leaves the members it lacks
    // 0, false or null, not these values.
    std::optional<std::string> SavedApplicationVersion =
        std::string();     // read only to fill a missing VersionData
    std::int32_t Id = -1;  // -1: no account yet
    std::optional<std::string> Password = std::string();
    std::int32_t Xp = 0;
    std::optional<std::string> UserName = std::string("Brumel");
    std::optional<std::string> Language = std::string();  // "ja" or "en"
    std::optional<std::string> DeviceToken = std::string();
    std::int64_t LastBackupTime = 0;  // device clock, Unix seconds
    std::int32_t Icon = 1;
    std::int64_t LastSendUpdateEvent = 0;
    bool ProfileUpdated = false;  // sent with "/profile/update" after a login
    std::shared_ptr<VersionSave> VersionData = std::make_shared<VersionSave>();

    // Not stored: derived from Xp by UpdateLevelFromXp; 0 until it first runs.
    std::int32_t Level = 0;

    // Every experience gain, after the level has followed it.
    engine::Observable<ExpData> XpObservable() const { return _xpObservable->AsObservable(); }
    // This record, each time SetIconAndName changes it; valid only during the call.
    engine::Observable<const ProfileSave*> OnUpdateProfile() const {
        return _onUpdateProfile->AsObservable();
    }

    void AddXp(std::int32_t gained);
    // The level of the experience by the player level table.
    void UpdateLevelFromXp(std::int32_t xp);
    ExpData GetExpData() const;
    // The experience the level spans and the experience earned within it; (0, 0) at the top level.
    static std::pair<std::int32_t, std::int32_t> CalcXpToTheNextLevel(std::int32_t level,
                                                                      std::int32_t currentXp);
    void SetIconAndName(std::int32_t iconId, std::string userName);
    // The stored language when it is "ja" or "en"; otherwise the device's default, which is stored.
    std::string GetLanguage();
    // The last backup is more than a day old.
    bool IsNeedBackup() const;
    void UpdateLastBackupTime();
    // Puts DeviceToken into the given device record, also when empty, and builds the login with it.
    Tarka::Request::AccountLogin ToAccountLogin(std::shared_ptr<Tarka::Definition::Device> device) const;
    Tarka::Request::ProfileUpdate ToProfileUpdate() const;

    // A profile stored before it had a version record gets one that keeps the profile's old version.
    void OnAfterDeserialize();

private:
    playerdata::RecordStream<engine::Subject<ExpData>> _xpObservable;
    playerdata::RecordStream<engine::Subject<const ProfileSave*>> _onUpdateProfile;
};

// Saved form: an array of the 12 stored members in declaration order.
class ProfileSaveFormatter final : public engine::codec::ArrayRecordFormatter<ProfileSave> {
public:
    ProfileSaveFormatter();
};
