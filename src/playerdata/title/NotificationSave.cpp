/*
 * Hands out queued in-app notices oldest first and writes the whole record after each change to
 * the queue. Setting the news times or a flag writes nothing, so whoever changes the news times
 * calls Save as well. The challenge flags flow from the progression records through
 * UpdateChallengeNotification into reactive properties that AchievedAllChallenge combines. The
 * record's formatter names only the queue and the news state, which keeps the flags out of the
 * file.
 */
#include "playerdata/title/NotificationSave.h"

#include <utility>

#include "engine/platform/Log.h"
#include "playerdata/PlayerDataServices.h"
#include "playerdata/progression/ChallengeDailySave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "store/SaturatingCount.h"
#include "store/SaveName.h"

using engine::codec::Field;

bool NotificationSave::NewsData::IsNeedShowNews(std::int64_t now) const {
    // Both comparisons are strict: after a view at 1000 the page is due again from 22601, not at
    // 22600. The sum saturates because a stored time near the 64-bit maximum would otherwise
    // overflow.
    return LastViewedAt < LastModifiedAt || store::SaturatingAdd(LastViewedAt, ForceShowInterval) < now;
}

void NotificationSave::AddNotification(std::int32_t type, std::optional<std::string> body) {
    _notificationQueue.push_back({type, std::move(body)});
    (void)Save();
    // The banner starts after the push, so the notice is already queued for it; with no banner
    // registered the notice simply waits.
    if (INoticeBanner* banner = PlayerDataServices::NoticeBanner.Get()) banner->StartObserveQueue();
}

std::optional<NotificationSave::NotificationData> NotificationSave::PopNotification() {
    if (_notificationQueue.empty()) return std::nullopt;
    // Moved out first, because erase destroys this slot and shifts the later notices down.
    NotificationData first = std::move(_notificationQueue.front());
    _notificationQueue.erase(_notificationQueue.begin());
    (void)Save();
    return first;
}

Nimbel::SaveStatus NotificationSave::Save() const {
    Nimbel::SaveStatus status = Nimbel::LocalData::Save(*this, SaveName::Notification);
    // AddNotification and PopNotification drop this status, so after a failed write the queue in
    // memory is ahead of the file.
    if (!status) engine::Log::Warning("NotificationSave: " + status.detail);
    return status;
}

std::unique_ptr<engine::ReadOnlyReactiveProperty<bool>> NotificationSave::AchievedAllChallenge() const {
    return std::make_unique<engine::ReadOnlyReactiveProperty<bool>>(
        engine::CombineLatest([](bool total, bool daily, bool weekly) { return total || daily || weekly; },
                              *_achievedChallenge, *_achievedDailyChallenge, *_achievedWeeklyChallenge));
}

void NotificationSave::UpdateChallengeNotification(const ChallengeSave& challenge,
                                                   const ChallengeDailySave& challengeDaily) {
    SetAchievedChallenge(challenge.HasFinishedChallenge());
    SetAchievedDailyChallenge(challengeDaily.HasFinishedDaily());
    SetAchievedWeeklyChallenge(challengeDaily.HasFinishedWeekly());
}

NotificationSaveFormatter::NotificationSaveFormatter()
    : ArrayRecordFormatter(
          {Field(&NotificationSave::_notificationQueue), Field(&NotificationSave::_newsData)}) {}

NotificationSave_NotificationDataFormatter::NotificationSave_NotificationDataFormatter()
    : ArrayRecordFormatter({Field(&NotificationSave::NotificationData::Type),
                            Field(&NotificationSave::NotificationData::Body)}) {}

NotificationSave_NewsDataFormatter::NotificationSave_NewsDataFormatter()
    : ArrayRecordFormatter({Field(&NotificationSave::NewsData::LastModifiedAt),
                            Field(&NotificationSave::NewsData::LastViewedAt)}) {}
