/*
 * Creates the player's state on first use, loads its three records from storage and passes play
 * events and server replies on to them. An event enters through UpdateAchievement, which moves
 * counters and challenge slots, and continues into UpdateAchievementStatus, which turns newly
 * reached goals into notices and badges. That path leaves the user save unwritten, while the daily
 * renewal, the backup restore and the reset write it themselves. The restore and the reset put a
 * new object behind User, so a reference taken earlier no longer follows the manager.
 */
#include "playerdata/UserManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/text/Word.h"
#include "app/toolkit/ExtensionMethod.h"
#include "masterdata/MasterData.h"
#include "playerdata/PlayerDataServices.h"
#include "playerdata/progression/ChallengeDailySave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "playerdata/progression/QuestSave.h"
#include "playerdata/progression/QuestUtil.h"
#include "playerdata/social/ProfileSave.h"
#include "store/ItemType.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

using Tarka::Setting::MasterData;

namespace {

// The static is built on the first call and handed out by reference, so Instance fills and
// ResetInstance empties the same pointer.
std::unique_ptr<UserManager>& Held() {
    static std::unique_ptr<UserManager> instance;
    return instance;
}

// Runs Initialize just as Init does on a loaded record, so a new bundle state and a loaded one go
// through the same step.
std::shared_ptr<AssetBundleSave> NewAssetBundleSave() {
    auto state = std::make_shared<AssetBundleSave>();
    state->Initialize();
    return state;
}

// The reward_type ValidateAndRepair looks for; the reward's item must also be of type Icon before
// it is granted.
constexpr std::int32_t kIconRewardType = 1;

}  // namespace

UserManager& UserManager::Instance() {
    std::unique_ptr<UserManager>& held = Held();
    if (!held) {
        // Held before Init runs, so that what Init reaches (the item store asks for the ruby total) finds
        // this instance rather than making another.
        held.reset(new UserManager());
        held->Init();
    }
    return *held;
}

bool UserManager::IsUserExist() {
    return UserSave::Exist();
}

bool UserManager::HasInstance() {
    return Held() != nullptr;
}

// Destroys the manager, so references from Instance() dangle afterwards, while a record some other
// holder still shares lives on.
void UserManager::ResetInstance() {
    Held().reset();
}

// Blank records keep the three pointers non-null while Init is still loading, since code reached
// from there may already read them.
UserManager::UserManager()
    : User(std::make_shared<UserSave>()),
      AssetBundle(std::make_shared<AssetBundleSave>()),
      Notification(std::make_shared<NotificationSave>()) {}

void UserManager::Init() {
    Nimbel::LoadOutcome outcome = Nimbel::LoadOutcome::Missing;
    User = Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave, {}, outcome);
    // A missing file and an unreadable one both leave a new record in User; this flag is what
    // tells them apart later.
    _userSaveUnreadable = outcome == Nimbel::LoadOutcome::Unreadable;
    // User already points at the loaded record here, so whatever Initialize reaches through
    // Instance() reads that one and not the constructor's blank.
    User->Initialize();
    Notification = Nimbel::LocalData::Load<std::shared_ptr<NotificationSave>>(SaveName::Notification);
    AssetBundle = Nimbel::LocalData::Load<std::shared_ptr<AssetBundleSave>>(SaveName::AssetBundle);
    AssetBundle->Initialize();
}

void UserManager::UpdateByHomeResponse(const Tarka::Response::HomeGet& response) {
    _friend.UpdateByHomeResponse(response);
    // A reply without trunk counters leaves them as they were.
    if (const auto& status = response.trunk_status) {
        // The reply may carry one half of the status without the other; the absent half keeps its
        // counters.
        if (status->my) _mapTrunk.Update(status->my->limit, status->my->opened);
        if (status->others) _friendTrunk.Update(status->others->limit, status->others->opened);
    }
}

bool UserManager::IsLocationOpen(std::int32_t locationId) const {
    const auto& locations = MasterData::Instance().Master().Location;
    // An id without a row is closed before its spots are looked at; a location with no spots falls
    // through to false as well.
    if (!locations || !locations->Exist(locationId)) return false;
    for (const auto& spot : MasterData::GetSpots(locationId)) {
        if (User->Spot->HasSpot(spot->id)) return true;
    }
    return false;
}

void UserManager::UpdateDailyContents() {
    // The save hangs on the refresh reporting a new draw, so calling this often costs no extra
    // writes.
    if (User->ChallengeDaily->RefreshChallengeIfNeeded(*User->Spot)) User->Save();
}

// The meaning of the two values depends on the type. For a clear they are the spot and the level,
// for a purchase the booster and the number of units; for ClearTime value1 is the seconds left.
// Several types ignore one or both.
void UserManager::UpdateAchievement(AchievementType type, std::int32_t value1, std::int32_t value2) {
    AchievementSave& achievement = *User->Achievement;
    ChallengeDailySave& daily = *User->ChallengeDaily;
    // The plain counters stop where the counter maps do, so that no run of events overflows them.
    const auto bump = [](std::int32_t& counter) {
        // Limits before adding, so the sum cannot pass the cap: a counter at _max - 1 becomes
        // _max, one at _max stays there, and a larger stored value is brought down to _max.
        counter = std::min(counter, AchievementSave::AchievementData::_max - 1) + 1;
    };
    switch (type) {
        case AchievementType::PuzzlePlay:
            achievement.PuzzlePlayCount.IncrementCount(value1, value2);
            break;
        case AchievementType::PuzzleClear:
            achievement.PuzzleClearCount.IncrementCount(value1, value2);
            bump(achievement.PuzzleContinuousClearCount);
            daily.UpdatePuzzleClear(value1);
            break;
        case AchievementType::PuzzleRetire:
            achievement.PuzzleContinuousClearCount = 0;
            break;
        case AchievementType::BoosterUse:
            achievement.BoosterUseCount.IncrementCount(value1);
            daily.UpdateUseBooster(value1);
            break;
        // With 401 and 3 the count of booster 401 rises by three; with a value2 of 0 or -2 the
        // loop does not run and no entry is made.
        case AchievementType::BoosterPurchase:
            // value2 units, one at a time as the counter counts them; past the cap nothing changes.
            for (std::int32_t i = 0; i < value2; ++i) {
                achievement.BoosterPurchaseCount.IncrementCount(value1);
                if (achievement.BoosterPurchaseCount.GetCount(value1) >=
                    AchievementSave::AchievementData::_max)
                    break;
            }
            break;
        case AchievementType::MapAction:
            achievement.MapPinchOut = true;
            break;
        case AchievementType::UpdateProfile:
            // A value1 that matches neither kind sets no flag.
            if (value1 == static_cast<std::int32_t>(AchievementProfile::ChangeName))
                achievement.ChangePlayerName = true;
            else if (value1 == static_cast<std::int32_t>(AchievementProfile::ChangeIcon))
                achievement.ChangePlayerIcon = true;
            break;
        case AchievementType::ClearTime:
            daily.UpdateRemainTime(value1);
            break;
        case AchievementType::GetPlayerExp:
            daily.UpdateGetExp(value1);
            break;
        case AchievementType::DoQuest:
            break;  // quests are counted by the quest record's cleared list
        case AchievementType::OpenTrunk:
            achievement.OpenTrunk.IncrementCount(value1);
            daily.UpdateOpenTrunk();
            break;
        case AchievementType::OpenTreasure:
            bump(achievement.OpenTreasure);
            daily.UpdateOpenTreasure();
            break;
        case AchievementType::BeginDecoEdit:
            achievement.DecoEdit = true;
            break;
        case AchievementType::EndDecoEdit:
            // Overwritten rather than added to: the field holds the count reported by the latest
            // edit.
            achievement.DecoPlacementCount = value1;
            break;
    }
    // Player level and cleared quests are not changed here, yet total challenges depend on them,
    // so the check runs even when the event moved no counter.
    UpdateAchievementStatus();
}

void UserManager::UpdateAchievementStatus() {
    UserSave& user = *User;
    NotificationSave& notification = *Notification;
    // Gives the challenges newly reached by this call, not those recorded earlier, which is why a
    // repeated call queues no second notice.
    const std::vector<std::int32_t> reached =
        user.Challenge->CheckChallengeClear(*user.Achievement, *user.Quest, user.Profile->Level);
    for (const std::int32_t id : reached)
        notification.AddNotification(static_cast<std::int32_t>(AppNotificationType::Challenge),
                                     Word::ChallengeTitle(id));
    if (!reached.empty()) notification.SetAchievedChallenge(true);

    ChallengeDailySave& daily = *user.ChallengeDaily;
    const auto announce = [&notification](const std::vector<ChallengeDailyProgress>& finished,
                                          AppNotificationType type) {
        for (const ChallengeDailyProgress& slot : finished) {
            const auto row = slot.SourceData();
            // A slot whose challenge has no master row gives no title to show, so it is passed
            // over without a notice.
            if (!row) continue;
            notification.AddNotification(
                static_cast<std::int32_t>(type),
                Word::ChallengeDailyTitle(row->id, slot.ExtraId(), row->target_count, row->target_id));
        }
    };
    announce(daily.FinishedDaily(), AppNotificationType::ChallengeDaily);
    announce(daily.FinishedWeekly(), AppNotificationType::ChallengeWeekly);
    // Must follow both announcements, which read the lists it empties; without it the next event
    // would announce the same slots again. The two checks below still see finished slots
    // afterwards.
    daily.ClearFinishedChallenge();
    if (daily.HasFinishedDaily()) notification.SetAchievedDailyChallenge(true);
    if (daily.HasFinishedWeekly()) notification.SetAchievedWeeklyChallenge(true);
}

void UserManager::UpdateQuestNotification() {
    const auto& quests = MasterData::Instance().Master().Quest;
    if (quests) {
        for (const auto& quest : quests->Array()) {
            if (!QuestUtil::IsDisplayableQuest(quest->id)) continue;
            // Starting from true lets a quest that asks for no items count as completable.
            bool enough = true;
            for (const ItemData& item : Nimbel::ExtensionMethod::CreateRequiredItemList(quest))
                enough = enough && User->HasEnoughItem(item);
            if (enough) {
                Notification->SetQuest(true);
                return;
            }
        }
    }
    // Reached when no offered quest can be completed, and also when there is no quest table.
    Notification->SetQuest(false);
}

void UserManager::ValidateAndRepair() {
    MasterData& master = MasterData::Instance();
    UserSave& user = *Instance().User;
    if (user.Heart) user.Heart->ValidateAndFix();

    for (const std::int32_t spotId : master.Setting()->default_spots) {
        if (user.Spot->HasSpot(spotId)) continue;
        user.Spot->AddSpot(spotId);
        // Has to come after AddSpot, or a new-spot entry made by that call would remain.
        user.Spot->RemoveFromNewSpotList(spotId);
    }

    VersionSave& version = *user.Profile->VersionData;
    // Leaves the whole method, so a repair added below this line would be skipped once the flag is
    // down.
    if (!version.NeedFixFriendShipRewardIcon) return;
    const auto& rewards = master.Master().CharacterReward;
    const auto& items = master.Master().Item;
    for (const std::int32_t characterId : user.Character->GetCharacterIdList()) {
        const std::int32_t level = user.Character->GetFriendshipLevel(characterId);
        if (!rewards || !items) break;
        for (const auto& reward : rewards->Array()) {
            // The level bound is inclusive: at friendship level 5, rewards of levels 1 to 5 pass
            // and one of level 6 does not.
            if (reward->reward_type != kIconRewardType || reward->character_id != characterId ||
                reward->level > level)
                continue;
            const auto item = items->ByID(reward->reward_item_id);
            if (!item || static_cast<ItemType>(item->item_type) != ItemType::Icon) continue;
            // Looking at the holdings first keeps the grant to one, even if two rewards name the
            // same icon.
            if (user.ManagedItem->GetCount(item->item_type, item->item_number) == 0)
                user.ManagedItem->Add(item->item_type, item->item_number, 1);
        }
    }
    // Lowered in memory; if the caller does not save, the next load repeats the repair, which
    // skips icons already owned.
    version.NeedFixFriendShipRewardIcon = false;
}

void UserManager::MigrationUserFromBackup(std::string_view clientRecord, std::int32_t userId,
                                          std::string password) {
    // Decoded into a local first, so a throw leaves User pointing at the current record.
    std::shared_ptr<UserSave> restored = UserSave::FromBackup(clientRecord);
    User = std::move(restored);
    // Done before Save so that the file carries the new account's id and password rather than
    // those in the backup. Notification and AssetBundle are left as they are.
    User->UpdateUser(userId, std::move(password));
    User->Initialize();
    User->Save();
}

void UserManager::DeleteAssetBundleSave() {
    Nimbel::LocalData::Delete(SaveName::AssetBundle);
    AssetBundle = NewAssetBundleSave();
    // The cache service is optional; with none registered, just the record and its file are
    // replaced.
    if (IDownloadedBundles* bundles = PlayerDataServices::DownloadedBundles.Get()) bundles->Clear();
}

void UserManager::ResetUser() {
    DeleteAssetBundleSave();
    // Swapped in before Initialize for the same reason as in Init: code reached through Instance()
    // must see the new player.
    User = std::make_shared<UserSave>();
    User->Initialize();
    User->Save();
    Notification = std::make_shared<NotificationSave>();
    Notification->Save();
}
