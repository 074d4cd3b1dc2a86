/*
 * Moves between friends' towns and opens the visited friend's trunk. A tap either sends the free
 * request at once or goes through the trunk dialog, whose answer picks the free or the ruby
 * request. Both requests run through RequestOpen, which uploads pending item changes, sends, and
 * hands a complete reply to OpenTrunkEvent. That step updates the shared records of UserManager,
 * saves, and then publishes the drop, so a failed request leaves the opening unapplied.
 */
#include "social/friend/FriendModel.h"

#include <string>

#include "app/dialogs/ConnectingScope.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/Word.h"
#include "engine/task/Task.h"
#include "net/NetworkClient.h"
#include "net/messages/TrunkMessages.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/progression/AchievementSave.h"
#include "social/friend/ExtraTrunkDialog.h"

using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;

void FriendModel::Init() {
    // FriendData has to be set before this runs: the stream completes after this one value, so a
    // later change of the friend is not published.
    _onInit.OnNext(FriendData);
    _onInit.OnCompleted();
}

void FriendModel::BackToHome() {
    SceneTransitionManager::Instance().TransitionToScene(SceneType::Home);
}

void FriendModel::GoToNextMap() {
    FriendManager& friends = UserManager::Instance().Friend();
    // The index moves first and the friend is then read at the resulting index. With four friends,
    // a step from index 3 leaves it at 3, so that town is entered again.
    friends.AddIndex(+1);
    SceneTransitionManager::Instance().TransitionToFriend(friends.GetFriend(friends.VisitIndex()));
}

void FriendModel::GoToPreviousMap() {
    FriendManager& friends = UserManager::Instance().Friend();
    friends.AddIndex(-1);
    SceneTransitionManager::Instance().TransitionToFriend(friends.GetFriend(friends.VisitIndex()));
}

void FriendModel::OpenTrunk() {
    // The limit is the server's to enforce; the client only tells free openings from the dialog's.
    const TrunkData& trunk = UserManager::Instance().FriendTrunk();
    if (trunk.AvailableFreeCount() > 0) {
        engine::Run(RequestOpenTrunk(), LifetimeToken());
        return;
    }
    // The count is copied here and captured by value, so the dialog shows the number as it stood
    // at the tap.
    const std::int32_t remaining = trunk.AvailableCount();
    Nimbel::UI::GlobalCanvas::UIStack().Open<ExtraTrunkDialog>(
        Nimbel::UI::GlobalCanvas::Prefabs().TrunkDialog,
        WhileAlive([this](UIDialogResult result) { OnTrunkDialogClosed(result); }),
        [remaining](ExtraTrunkDialog& dialog) { dialog.Show(remaining); });
}

void FriendModel::OnTrunkDialogClosed(UIDialogResult result) {
    // Ok2 sends the same request as a free opening, without looking at the rubies; Ok leads to the
    // paid one. Other results, such as closing the dialog, send nothing.
    switch (result) {
        case UIDialogResult::Ok2:
            engine::Run(RequestOpenTrunk(), LifetimeToken());
            break;
        case UIDialogResult::Ok: {
            UserSave& user = *UserManager::Instance().User;
            // The price is checked before the player is asked: 4 rubies lead to the shortage
            // dialog, 5 to the confirmation. Nothing is subtracted here; the new count comes with
            // the reply.
            if (!user.HasEnoughItem(static_cast<std::int32_t>(ItemType::Ruby), 0, TrunkRubyCost)) {
                Nimbel::UI::GlobalCanvas::ShowRubyShortage([](UIDialogResult) {});
                break;
            }
            Nimbel::UI::GlobalCanvas::ShowPopup(
                Word::GetDialogText("ui_trunk_ruby_body", "ui_ok", "ui_cancel"),
                WhileAlive([this](UIDialogResult answer) {
                    if (answer == UIDialogResult::Ok) engine::Run(RequestOpenTrunkBuy(), LifetimeToken());
                }),
                Nimbel::UI::GlobalCanvas::PopupType::Small);
            break;
        }
        default:
            break;
    }
}

engine::Task<void> FriendModel::RequestOpenTrunk() {
    return RequestOpen<Tarka::Response::TrunkGetOtherTrunk>(ApiName::TrunkGetOtherTrunk);
}

engine::Task<void> FriendModel::RequestOpenTrunkBuy() {
    return RequestOpen<Tarka::Response::TrunkBuyOtherTrunk>(ApiName::TrunkBuyOtherTrunk);
}

// Shared by both openings. Response must offer item and a result with type_id, extra_type_id and
// amount, as both are read below.
template <class Response>
engine::Task<void> FriendModel::RequestOpen(ApiName api) {
    // Unsent local item changes go up before the opening, so that the item set in its reply can
    // already include them.
    ManagedItem& items = *UserManager::Instance().User->ManagedItem;
    // A failed upload leaves the changes to a later one; the opening goes on.
    if (items.Modified) (void)co_await items.UploadSync();
    std::shared_ptr<Response> reply;
    {
        // The scope covers the request alone: it ends before the opening is applied, and also when
        // a failed send returns early.
        Nimbel::UI::ConnectingScope scope;
        const std::unique_ptr<NetworkClient> client = NetworkClient::CreatePost(api);
        if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;
        reply = client->template DeserializeResponse<Response>();
    }
    // A reply that could not be read, or one without a result, ends here with the trunk and the
    // counts unchanged.
    if (!reply || !reply->result) co_return;
    const auto& result = *reply->result;
    OpenTrunkEvent(reply->item,
                   ItemData(static_cast<ItemType>(result.type_id), result.extra_type_id, result.amount));
}

void FriendModel::OpenTrunkEvent(const std::shared_ptr<Tarka::Definition::Item>& item,
                                 const ItemData& itemData) {
    UserManager& manager = UserManager::Instance();
    UserSave& user = *manager.User;
    // The records are changed and saved before the drop is published, so whoever listens to
    // OnOpenTrunk already finds the new items, count and trunk state.
    user.ManagedItem->UpdateFromResponse(item);
    manager.FriendTrunk().AddOpen();
    manager.Friend().SetOpenTrunk();
    manager.UpdateAchievement(AchievementType::OpenTrunk, FriendTrunkOwner, 0);
    (void)user.Save();
    DroppedItemEvent event;
    event.IsTrunkReward = true;
    event.ItemList = {itemData};
    _onOpenTrunk.OnNext(event);
}
