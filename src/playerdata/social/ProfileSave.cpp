/*
 * Holds the rules that turn experience into a level, a profile into server requests and a backup
 * time into a due check. A gain runs through AddXp, which changes Xp, derives Level from the
 * player level table and only then publishes the figures for display. Sums and differences
 * saturate, so an extreme stored value stops at the end of its type instead of overflowing.
 */
#include "playerdata/social/ProfileSave.h"

#include <algorithm>

#include "app/text/Language.h"
#include "app/time/DateUtil.h"
#include "masterdata/MasterData.h"
#include "store/SaturatingCount.h"

using engine::codec::Field;
using Tarka::Setting::MasterData;

namespace {

constexpr std::int64_t BackupInterval = 86400;

bool HasLevelRows() {
    const auto& table = MasterData::Instance().Master().PlayerLevel;
    return table && table->Count() > 0;
}

// A missing row counts as 0, so CalcXpToTheNextLevel checks both rows first; otherwise a top level
// at 250 would get a span of 0 - 250 = -250.
std::int32_t RequiredXp(std::int32_t level) {
    const auto row = MasterData::GetPlayerLevelMaster(level);
    return row ? row->required_xp : 0;
}

}  // namespace

void ProfileSave::AddXp(std::int32_t gained) {
    Xp = store::SaturatingAdd(Xp, gained);
    UpdateLevelFromXp(Xp);
    // Published last, because GetExpData reads the Level that the line above has just set.
    _xpObservable->OnNext(GetExpData());
}

void ProfileSave::UpdateLevelFromXp(std::int32_t xp) {
    // Without level rows every player is at the first level.
    if (!HasLevelRows()) {
        Level = 1;
        return;
    }
    const auto top = MasterData::GetMaxPlayerLevelMaster();
    if (xp >= top->required_xp) {
        Level = top->level;
        return;
    }
    // Relies on rows in ascending required_xp, since the first row above xp decides. With rows at
    // 0, 100 and 250, an xp of 130 stops at level 3 and gives 2; -5 stops at level 1 and is held
    // at 1.
    for (const auto& row : MasterData::Instance().Master().PlayerLevel->Array()) {
        if (row->required_xp > xp) {
            Level = std::max(row->level - 1, 1);
            return;
        }
    }
    Level = top->level;
}

ExpData ProfileSave::GetExpData() const {
    // The pair comes span first, while ExpData takes the earned part first.
    const auto [span, earned] = CalcXpToTheNextLevel(Level, Xp);
    return {earned, span, Level};
}

std::pair<std::int32_t, std::int32_t> ProfileSave::CalcXpToTheNextLevel(std::int32_t level,
                                                                        std::int32_t currentXp) {
    if (!HasLevelRows()) return {0, 0};
    // The inner max keeps the upper bound from falling below 1, as std::clamp requires.
    level = std::clamp(level, 1, std::max(MasterData::GetMaxPlayerLevelMaster()->level, 1));
    // A gap in the table (the level's row or the next one missing) reads as the top: nothing to show.
    if (!MasterData::GetPlayerLevelMaster(level) || !MasterData::GetPlayerLevelMaster(level + 1))
        return {0, 0};
    const std::int32_t base = RequiredXp(level);
    return {store::SaturatingSubtract(RequiredXp(level + 1), base),
            store::SaturatingSubtract(currentXp, base)};
}

void ProfileSave::SetIconAndName(std::int32_t iconId, std::string userName) {
    Icon = iconId;
    UserName = std::move(userName);
    // Told after both members are set, so a subscriber never sees the new icon with the old name.
    _onUpdateProfile->OnNext(this);
}

std::string ProfileSave::GetLanguage() {
    if (Language && Tarka::DataType::Language::IsValidSuffix(*Language)) return *Language;
    Language = Tarka::DataType::Language::GetDefaultSuffix();
    return *Language;
}

bool ProfileSave::IsNeedBackup() const {
    return store::SaturatingSubtract(Nimbel::DateUtil::UnixTimeNow(), LastBackupTime) > BackupInterval;
}

void ProfileSave::UpdateLastBackupTime() {
    LastBackupTime = Nimbel::DateUtil::UnixTimeNow();
}

Tarka::Request::AccountLogin ProfileSave::ToAccountLogin(
    std::shared_ptr<Tarka::Definition::Device> device) const {
    // Writes into the caller's own record, which the login then shares.
    if (device) device->token = DeviceToken.value_or("");
    Tarka::Request::AccountLogin login;
    login.user_id = Id;
    login.password = Password;
    login.device = std::move(device);
    return login;
}

Tarka::Request::ProfileUpdate ProfileSave::ToProfileUpdate() const {
    Tarka::Request::ProfileUpdate update;
    update.user_name = UserName;
    update.user_icon = Icon;
    update.user_level = Level;
    return update;
}

void ProfileSave::OnAfterDeserialize() {
    if (!VersionData) {
        VersionData = std::make_shared<VersionSave>();
        VersionData->SavedAppVersion = SavedApplicationVersion;
    }
}

// Each entry's position is its slot in the stored array, so moving or removing one would make
// existing saves load into the wrong members.
ProfileSaveFormatter::ProfileSaveFormatter()
    : ArrayRecordFormatter({
          Field(&ProfileSave::SavedApplicationVersion),
          Field(&ProfileSave::Id),
          Field(&ProfileSave::Password),
          Field(&ProfileSave::Xp),
          Field(&ProfileSave::UserName),
          Field(&ProfileSave::Language),
          Field(&ProfileSave::DeviceToken),
          Field(&ProfileSave::LastBackupTime),
          Field(&ProfileSave::Icon),
          Field(&ProfileSave::LastSendUpdateEvent),
          Field(&ProfileSave::ProfileUpdated),
          Field(&ProfileSave::VersionData),
      }) {}
