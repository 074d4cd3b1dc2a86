#include "playerdata/UserManager.h"

#include <utility>

#include "masterdata/MasterData.h"
#include "playerdata/PlayerDataServices.h"
#include "store/ItemType.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

using Tarka::Setting::MasterData;

namespace {

std::unique_ptr<UserManager>& Held() {
    static std::unique_ptr<UserManager> instance;
    return instance;
}

std::shared_ptr<AssetBundleSave> NewAssetBundleSave() {
    auto state = std::make_shared<AssetBundleSave>();
    state->Initialize();
    return state;
}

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

void UserManager::ResetInstance() {
    Held().reset();
}

UserManager::UserManager()
    : User(std::make_shared<UserSave>()),
      AssetBundle(std::make_shared<AssetBundleSave>()),
      Notification(std::make_shared<NotificationSave>()) {}

void UserManager::Init() {
    Nimbel::LoadOutcome outcome = Nimbel::LoadOutcome::Missing;
    User = Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave, {}, outcome);
    _userSaveUnreadable = outcome == Nimbel::LoadOutcome::Unreadable;
    User->Initialize();
    Notification = Nimbel::LocalData::Load<std::shared_ptr<NotificationSave>>(SaveName::Notification);
    AssetBundle = Nimbel::LocalData::Load<std::shared_ptr<AssetBundleSave>>(SaveName::AssetBundle);
    AssetBundle->Initialize();
}

void UserManager::UpdateByHomeResponse(const Tarka::Response::HomeGet& response) {
    _friend.UpdateByHomeResponse(response);
    // A reply without trunk counters leaves them as they were.
    if (const auto& status = response.trunk_status) {
        if (status->my) _mapTrunk.Update(status->my->limit, status->my->opened);
        if (status->others) _friendTrunk.Update(status->others->limit, status->others->opened);
    }
}

bool UserManager::IsLocationOpen(std::int32_t locationId) const {
    const auto& locations = MasterData::Instance().Master().Location;
    if (!locations || !locations->Exist(locationId)) return false;
    for (const auto& spot : MasterData::GetSpots(locationId)) {
        if (User->Spot->HasSpot(spot->id)) return true;
    }
    return false;
}

void UserManager::UpdateDailyContents() {
    if (User->ChallengeDaily->RefreshChallengeIfNeeded(*User->Spot)) User->Save();
}

void UserManager::ValidateAndRepair() {
    MasterData& master = MasterData::Instance();
    UserSave& user = *Instance().User;
    if (user.Heart) user.Heart->ValidateAndFix();

    for (const std::int32_t spotId : master.Setting()->default_spots) {
        if (user.Spot->HasSpot(spotId)) continue;
        user.Spot->AddSpot(spotId);
        user.Spot->RemoveFromNewSpotList(spotId);
    }

    VersionSave& version = *user.Profile->VersionData;
    if (!version.NeedFixFriendShipRewardIcon) return;
    const auto& rewards = master.Master().CharacterReward;
    const auto& items = master.Master().Item;
    for (const std::int32_t characterId : user.Character->GetCharacterIdList()) {
        const std::int32_t level = user.Character->GetFriendshipLevel(characterId);
        if (!rewards || !items) break;
        for (const auto& reward : rewards->Array()) {
            if (reward->reward_type != kIconRewardType || reward->character_id != characterId ||
                reward->level > level)
                continue;
            const auto item = items->ByID(reward->reward_item_id);
            if (!item || static_cast<ItemType>(item->item_type) != ItemType::Icon) continue;
            if (user.ManagedItem->GetCount(item->item_type, item->item_number) == 0)
                user.ManagedItem->Add(item->item_type, item->item_number, 1);
        }
    }
    version.NeedFixFriendShipRewardIcon = false;
}

void UserManager::MigrationUserFromBackup(std::string_view clientRecord, std::int32_t userId,
                                          std::string password) {
    std::shared_ptr<UserSave> restored = UserSave::FromBackup(clientRecord);
    User = std::move(restored);
    User->UpdateUser(userId, std::move(password));
    User->Initialize();
    User->Save();
}

void UserManager::DeleteAssetBundleSave() {
    Nimbel::LocalData::Delete(SaveName::AssetBundle);
    AssetBundle = NewAssetBundleSave();
    if (IDownloadedBundles* bundles = PlayerDataServices::DownloadedBundles.Get()) bundles->Clear();
}

void UserManager::ResetUser() {
    DeleteAssetBundleSave();
    User = std::make_shared<UserSave>();
    User->Initialize();
    User->Save();
    Notification = std::make_shared<NotificationSave>();
    Notification->Save();
}
