/*
 * Keeps the quest list in step with the server and builds the rows the recycled list draws.
 * Opening syncs the cleared quests and rebuilds; a click in a cell comes back through the
 * subscriptions made for it and starts a completion or a seek. A completion applies the server's
 * item set, records and saves the quest, then shows the reward, and the next step hangs on that
 * dialog closing. Each rebuild ends in one published flag, sent once the rows are in place,
 * because listeners then read them again.
 */
#include "progression/quest/QuestModel.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "app/dialogs/ConnectingScope.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "app/time/OpenDayType.h"
#include "app/toolkit/ExtensionMethod.h"
#include "masterdata/MasterData.h"
#include "net/NetworkClient.h"
#include "net/messages/QuestMessages.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/AchievementSave.h"
#include "playerdata/progression/QuestUtil.h"
#include "progression/ProgressionServices.h"
#include "progression/quest/QuestCell.h"
#include "shop/reward/RewardDialog.h"

using Nimbel::UI::GlobalCanvas;
using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;
using Tarka::Setting::MasterData;

void QuestModel::Init() {
    engine::Run(QuestStatusRoutine(), LifetimeToken());
}

// Copies the held counts into the rows, so a change in the player's items shows after the next
// call, not by itself. Without a quest table the list ends up empty and false is published.
void QuestModel::ReloadData() {
    _cellData.clear();
    UserSave& user = *UserManager::Instance().User;
    const auto& master = MasterData::Instance().Master();
    if (master.Quest) {
        for (const auto& quest : master.Quest->Array()) {
            if (!QuestUtil::IsDisplayableQuest(quest->id)) continue;
            QuestCellData data;
            data.QuestId = quest->id;
            data.IconId = quest->icon_id;
            data.RewardItem = quest->reward_item_id == 0
                                  ? ItemData::Empty
                                  : Nimbel::ExtensionMethod::ToItemData(
                                        master.Item ? master.Item->ByID(quest->reward_item_id) : nullptr,
                                        quest->reward_count);
            // required[i] belongs to requested_ids[i], and the loop runs over the built list:
            // three requested ids with two amounts give two entries, so the third id is not read.
            // An id with no item row still takes its place, as the empty item.
            const std::vector<ItemData> required = Nimbel::ExtensionMethod::CreateRequiredItemList(quest);
            for (std::size_t i = 0; i < required.size(); ++i) {
                data.RequiredItemList.push_back(
                    QuestItemData{quest->requested_ids[i], required[i],
                                  user.GetItemCount(required[i].TypeInt(), required[i].Id)});
            }
            if (quest->release_spot > 0) {
                const auto spot = master.Spot ? master.Spot->ByID(quest->release_spot) : nullptr;
                if (spot) data.SpotResourceId = spot->resource_id;
            }
            _cellData.push_back(std::move(data));
        }
    }
    _onReloadData.OnNext(!_cellData.empty());
}

void QuestModel::ReceiveReward(std::int32_t questId) {
    engine::Run(QuestCompleteRoutine(questId), LifetimeToken());
}

engine::Task<void> QuestModel::QuestStatusRoutine() {
    UserSave& user = *UserManager::Instance().User;
    ManagedItem& items = *user.ManagedItem;
    // An item store without local changes skips the upload. The connecting scope opens after this
    // step and does not cover it.
    if (items.Modified && !co_await items.UploadSync()) co_return;

    Nimbel::UI::ConnectingScope connecting;
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreateGet(ApiName::QuestGetStatus);
    if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;
    const auto reply = client->DeserializeResponse<Tarka::Response::QuestGetStatus>();
    std::vector<std::int32_t> completed;
    // A reply without a list counts as no completed quests, which empties the local cleared list
    // too.
    if (reply && reply->completed_quest_ids) completed = *reply->completed_quest_ids;
    user.Quest->UpdateClearedQuest(completed);

    const auto& quests = MasterData::Instance().Master().Quest;
    for (const std::int32_t questId : completed) {
        const auto quest = quests ? quests->ByID(questId) : nullptr;
        if (!quest) continue;
        if (quest->release_spot >= 1 && !user.Spot->HasSpot(quest->release_spot))
            user.Spot->AddSpot(quest->release_spot);
    }
    (void)user.Save();
    ReloadData();
}

engine::Task<void> QuestModel::QuestCompleteRoutine(std::int32_t questId) {
    Nimbel::UI::ConnectingScope connecting;
    auto request = std::make_shared<Tarka::Request::QuestComplete>();
    request->quest_id = questId;
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreatePost(ApiName::QuestComplete, request);
    if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;
    const auto reply = client->DeserializeResponse<Tarka::Response::QuestComplete>();

    UserManager& manager = UserManager::Instance();
    UserSave& user = *manager.User;
    // The server settles both the requested items and the reward in the item set it sends back.
    user.ManagedItem->UpdateFromResponse(reply ? reply->item : nullptr);
    // Recorded after the item set and before the badge, so the badge is worked out from the items
    // left and without this quest.
    user.Quest->AddClearedQuest(questId);
    manager.UpdateQuestNotification();
    // Reads the production decos from the item set just updated, so it has to follow
    // UpdateFromResponse.
    user.ProductionDeco->SetProductionDeco(user.ManagedItem->DecoProduction.Contents());
    manager.UpdateAchievement(AchievementType::DoQuest, 1, 0);
    (void)user.Save();
    // Ended by hand so the scope is over before the reward dialog opens; left to its destructor it
    // would last until ShowReward had returned.
    connecting.Dispose();
    ShowReward(questId);
}

// A quest that releases a spot shows the spot and ignores any reward item; otherwise the item is
// shown. Either way the dialog's closing callback decides what happens next.
void QuestModel::ShowReward(std::int32_t questId) {
    const auto& master = MasterData::Instance().Master();
    const auto quest = master.Quest ? master.Quest->ByID(questId) : nullptr;
    if (!quest) return;
    UserSave& user = *UserManager::Instance().User;
    const std::string& dialog = GlobalCanvas::Prefabs().RewardDialog;

    if (quest->release_spot >= 1) {
        const std::int32_t spotId = quest->release_spot;
        // Asked before the spot is added: once it is owned, its location no longer counts as opened by it.
        ISpotDrops* spots = ProgressionServices::SpotDrops.Get();
        const std::int32_t location = spots ? spots->GetReleasedLocationBySpotId(spotId) : 0;
        // The completion routine saved before this spot was added, so the spot needs a save of its
        // own.
        user.Spot->AddSpot(spotId);
        (void)user.Save();

        const auto setting = MasterData::Instance().Setting();
        // Counts the released spots beyond the default ones, the new one included, and compares
        // for equality: with a condition of 3 and one default spot, the fourth spot brings the
        // prompt and the fifth does not.
        const bool review = setting && user.Spot->ReleasedSpotCount() -
                                               static_cast<std::int32_t>(setting->default_spots.size()) ==
                                           setting->review_condition;
        RewardDialog::ClosedCallback onClosed;
        if (review)
            onClosed = [](UIDialogResult) { GlobalCanvas::OpenReviewPopup(); };
        else
            onClosed = WhileAlive([this, questId](UIDialogResult) { CheckNewQuests(questId); });
        GlobalCanvas::UIStack().Open<RewardDialog>(dialog, std::move(onClosed), [&](RewardDialog& reward) {
            if (location != 0)
                reward.ShowLocationAndSpot(location, spotId);
            else
                reward.ShowSpot(spotId);
        });
        // A review prompt takes the place of the new-quest check of this completion.
        if (review) ReloadData();
        return;
    }

    const ItemData item = Nimbel::ExtensionMethod::ToItemData(
        master.Item ? master.Item->ByID(quest->reward_item_id) : nullptr, quest->reward_count);
    RewardDialog::ClosedCallback onClosed;
    // A production deco skips the new-quest check and the rebuild; the signal goes out instead,
    // and the presenter closes the window on it.
    if (item.Type == ItemType::DecoProduction) {
        onClosed = WhileAlive([this, id = item.Id](UIDialogResult) { _onGetProductionDeco.OnNext(id); });
    } else {
        onClosed = WhileAlive([this, questId](UIDialogResult) { CheckNewQuests(questId); });
    }
    GlobalCanvas::UIStack().Open<RewardDialog>(dialog, std::move(onClosed),
                                               [&](RewardDialog& reward) { reward.ShowItem(item); });
}

// The old marks go first; cleared after the check, they would take the new ones with them. When
// the check finds some, the rebuild waits until the message is closed.
void QuestModel::CheckNewQuests(std::int32_t questId) {
    UserManager::Instance().User->Quest->ClearNewQuests();
    const std::int32_t count = QuestUtil::CheckNewQuests(questId);
    if (count == 0) {
        ReloadData();
        return;
    }
    GlobalCanvas::ShowMessage(TextManager::Get("ui_quest_new_title"),
                              TextManager::ReplaceWithKey("ui_quest_new_body", "newQuests", count),
                              WhileAlive([this](UIDialogResult) { ReloadData(); }),
                              GlobalCanvas::PopupType::Normal);
}

// Spot id 0 stands for no spot and also covers a missing drop service. That, an id without a row
// and a spot bound to a day all end in the same message.
void QuestModel::SeekMaterial(std::int32_t itemId) {
    ISpotDrops* spots = ProgressionServices::SpotDrops.Get();
    const std::int32_t spotId = spots ? spots->GetDropSpotIdByItemId(itemId) : 0;
    const auto& table = MasterData::Instance().Master().Spot;
    const auto spot = spotId != 0 && table ? table->ByID(spotId) : nullptr;
    // Only an everyday spot: a daily event spot cannot be played at will.
    if (spot && spot->open_day == static_cast<std::int32_t>(OpenDayType::None)) {
        _onSeekMaterial.OnNext(spotId);
        return;
    }
    GlobalCanvas::ShowMessage("", TextManager::Get("ui_quest_seek_no_spot"), nullptr,
                              GlobalCanvas::PopupType::NoTitle);
}

std::int32_t QuestModel::GetNumberOfCells(engine::RecycledList&) {
    return static_cast<std::int32_t>(_cellData.size());
}

float QuestModel::GetCellViewSize(engine::RecycledList&, std::int32_t) {
    return CellHeight;
}

// The view may have shown another row before, so each call fills it again. An index outside the
// rows throws through at().
engine::ListCell& QuestModel::GetCellView(engine::RecycledList& list, std::int32_t dataIndex, std::int32_t) {
    engine::ListCell& view = list.GetCellView(GlobalCanvas::Prefabs().QuestCellPrefab);
    auto* cell = dynamic_cast<QuestCell*>(&view);
    if (!cell) throw std::logic_error("the quest cell template carries no QuestCell");
    cell->SetData(_cellData.at(static_cast<std::size_t>(dataIndex)));
    return view;
}

// Meant for a new cell, not for each row it shows later. Binding once is enough because the events
// carry the id the cell holds at the click, not one captured here.
void QuestModel::CellViewInstantiated(engine::RecycledList&, engine::ListCell& view) {
    auto* cell = dynamic_cast<QuestCell*>(&view);
    if (!cell) return;
    SubscribeCell(*cell, cell->OnClickReceive(), [this](std::int32_t questId) { ReceiveReward(questId); });
    SubscribeCell(*cell, cell->OnSeekMaterial(), [this](std::int32_t itemId) { SeekMaterial(itemId); });
}
