/*
 * Completes the local save after login in a fixed order: master data first when it is needed, then
 * initialization, the queued drops, the repair and the write. A download that fails leaves Run at
 * its co_await, so none of the later steps happen.
 */
#include "title/login/LoadRoutine.h"

#include <memory>

#include "app/text/Language.h"
#include "masterdata/MasterData.h"
#include "net/ApplicationStatus.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "store/ItemType.h"
#include "title/login/DataTableRefresh.h"

bool LoadRoutine::NeedsDataTable() {
    return Tarka::Network::ApplicationStatus::ShouldUpdateDatatable() ||
           !Tarka::Setting::MasterData::HasData();
}

engine::Task<void> LoadRoutine::Run() {
    // The shared pointer holds this save across the co_await, even if the manager's User is
    // replaced meanwhile.
    const std::shared_ptr<UserSave> user = UserManager::Instance().User;
    if (NeedsDataTable()) co_await DataTableRefresh::LoadDataTable(Tarka::DataType::Language::Current);
    if (!user->Initialized) user->Initialize();
    ApplyDroppedItems(*user);
    // No push-notification token is registered: the profile's device token stays empty.
    UserManager::ValidateAndRepair();
    (void)user->Save();
}

void LoadRoutine::ApplyDroppedItems(UserSave& user) {
    if (!user.DroppedItem->Any()) return;
    for (const DroppedItem& item : user.DroppedItem->Item()) {
        // A skipped ruby entry still leaves the queue with the Clear below.
        if (item.ItemType == static_cast<int32_t>(ItemType::Ruby)) continue;
        user.AddItem(item.ItemType, item.ItemId, item.ItemCount);
    }
    user.DroppedItem->Clear();
    (void)user.Save();
}
