#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/ArrayRecordFormatter.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/ReadOnlyReactiveProperty.h"
#include "playerdata/RecordStream.h"
#include "store/LocalData.h"

class ChallengeSave;
class ChallengeDailySave;

// The kinds of queued in-app notices.
enum class AppNotificationType : std::int32_t {
    Challenge = 1,
    ChallengeDaily = 2,
    ChallengeWeekly = 3,
};

// Things to tell the player, in its own file "nt.pbs": the queue of in-app notices (achieved challenges,
// shown as banners), the news page's state, and five badge flags that live only in memory and are
// recomputed by their owners.
class NotificationSave {
public:
    // One queued notice. Body is the challenge title in the language current when it was queued.
    class NotificationData {
    public:
        std::int32_t Type = 0;
        std::optional<std::string> Body;

        bool operator==(const NotificationData&) const = default;
    };

    // When the news page last changed on the notice server and when the player last opened it, both in
    // Unix seconds; 0 until first known.
    class NewsData {
    public:
        static constexpr std::int64_t ForceShowInterval = 21600;

        std::int64_t LastModifiedAt = 0;
        std::int64_t LastViewedAt = 0;

        // The page changed since the player last viewed it, or the last view is more than six hours old.
        bool IsNeedShowNews(std::int64_t now) const;
        void UpdateLastViewed(std::int64_t t) { LastViewedAt = t; }
        void UpdateLastModified(std::int64_t t) { LastModifiedAt = t; }

        bool operator==(const NewsData&) const = default;
    };

    // Appends a notice, writes the file and starts the banner (PlayerDataServices::NoticeBanner).
    void AddNotification(std::int32_t type, std::optional<std::string> body);
    // The oldest notice, removed and the file written; none (and nothing written) when the queue is empty.
    std::optional<NotificationData> PopNotification();
    bool HasNotification() const { return !_notificationQueue.empty(); }
    const std::vector<NotificationData>& Queue() const { return _notificationQueue; }
    NewsData& News() { return _newsData; }
    const NewsData& News() const { return _newsData; }
    // Writes the whole record to "nt.pbs"; a failure is logged and the old file stays.
    Nimbel::SaveStatus Save() const;

    const engine::ReactiveProperty<bool>& AchievedChallenge() const { return *_achievedChallenge; }
    const engine::ReactiveProperty<bool>& AchievedDailyChallenge() const { return *_achievedDailyChallenge; }
    const engine::ReactiveProperty<bool>& AchievedWeeklyChallenge() const {
        return *_achievedWeeklyChallenge;
    }
    const engine::ReactiveProperty<bool>& Quest() const { return *_quest; }
    const engine::ReactiveProperty<bool>& Coupon() const { return *_coupon; }
    void SetAchievedChallenge(bool value) { _achievedChallenge->SetValue(value); }
    void SetAchievedDailyChallenge(bool value) { _achievedDailyChallenge->SetValue(value); }
    void SetAchievedWeeklyChallenge(bool value) { _achievedWeeklyChallenge->SetValue(value); }
    void SetQuest(bool value) { _quest->SetValue(value); }
    void SetCoupon(bool value) { _coupon->SetValue(value); }
    // Any of the three challenge flags, following them for as long as the returned property lives.
    std::unique_ptr<engine::ReadOnlyReactiveProperty<bool>> AchievedAllChallenge() const;

    // The three challenge flags from the progression records.
    void UpdateChallengeNotification(const ChallengeSave& challenge,
                                     const ChallengeDailySave& challengeDaily);

private:
    friend class NotificationSaveFormatter;

    std::vector<NotificationData> _notificationQueue;
    NewsData _newsData;
    playerdata::RecordStream<engine::ReactiveProperty<bool>> _achievedChallenge;
    playerdata::RecordStream<engine::ReactiveProperty<bool>> _achievedDailyChallenge;
    playerdata::RecordStream<engine::ReactiveProperty<bool>> _achievedWeeklyChallenge;
    playerdata::RecordStream<engine::ReactiveProperty<bool>> _quest;
    playerdata::RecordStream<engine::ReactiveProperty<bool>> _coupon;
};

// Saved form: [queue, news]. A missing or nil queue reads as empty and missing or nil news as a new
// news state.
class NotificationSaveFormatter final : public engine::codec::ArrayRecordFormatter<NotificationSave> {
public:
    NotificationSaveFormatter();
};

// Saved form: [Type, Body].
class NotificationSave_NotificationDataFormatter final
    : public engine::codec::ArrayRecordFormatter<NotificationSave::NotificationData> {
public:
    NotificationSave_NotificationDataFormatter();
};

// Saved form: [LastModifiedAt, LastViewedAt].
class NotificationSave_NewsDataFormatter final
    : public engine::codec::ArrayRecordFormatter<NotificationSave::NewsData> {
public:
    NotificationSave_NewsDataFormatter();
};
