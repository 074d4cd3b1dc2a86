/*
 * Answers the UI kit's questions about the player by asking UserManager at each call, so nothing
 * is cached here. Settings and the badge flags dereference the manager's loaded data without a
 * check, so that data must be in place before they are called.
 */
#include "playerdata/app/SavedPlayerState.h"

#include "playerdata/UserManager.h"

SavedPlayerState& SavedPlayerState::Instance() {
    static SavedPlayerState state;
    return state;
}

bool SavedPlayerState::IsUserExist() const {
    return UserManager::IsUserExist();
}

bool SavedPlayerState::IsTutorialFinished() const {
    return UserManager::Instance().IsTutorialFinished();
}

SettingSave& SavedPlayerState::Settings() {
    return *UserManager::Instance().User->SettingData;
}

engine::Observable<bool> SavedPlayerState::NotificationFlag(BadgeType type) {
    const NotificationSave& notification = *UserManager::Instance().Notification;
    switch (type) {
        case BadgeType::Challenge:
            return notification.AchievedChallenge().AsObservable();
        case BadgeType::ChallengeDaily:
            return notification.AchievedDailyChallenge().AsObservable();
        case BadgeType::ChallengeWeekly:
            return notification.AchievedWeeklyChallenge().AsObservable();
        case BadgeType::ChallengeAll:
            // True while at least one of the three flags is: with total false, daily true and
            // weekly false the combined badge shows.
            return engine::CombineLatest(
                [](bool total, bool daily, bool weekly) { return total || daily || weekly; },
                notification.AchievedChallenge(), notification.AchievedDailyChallenge(),
                notification.AchievedWeeklyChallenge());
        case BadgeType::Quest:
            return notification.Quest().AsObservable();
        case BadgeType::Coupon:
            return notification.Coupon().AsObservable();
        case BadgeType::Manual:
        default:
            // A manual badge has no flag in the save and gets an empty observable.
            return {};
    }
}
