/*
 * Runs the friend menu: it keeps the rows of the tabs, asks the server for recommendations,
 * searches and follow changes, and serves as the recycled list's data source. A tab choice sets
 * _currentTab, which GetList, the follow updates and the help text read. A follow click goes
 * through a confirm popup, a request and the friend manager; then the follow lists are rebuilt
 * from the manager and an event goes out to the view. The Search tab has no list and works on the
 * single player in _foundUserData.
 */
#include "social/friend/FriendMenuModel.h"

#include <stdexcept>
#include <utility>

#include "app/dialogs/ConnectingScope.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/Word.h"
#include "net/GetParameter.h"
#include "net/NetworkClient.h"
#include "net/messages/UserMessages.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "social/friend/FriendMenuCell.h"
#include "social/friend/FriendSearchText.h"

using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;
using TabType = FriendMenuModel::TabType;

namespace {

// A missing name becomes an empty string. The fields not set here, such as the follow flags, keep
// FriendData's defaults.
std::shared_ptr<FriendData> NewFriend(std::int32_t userId, const std::optional<std::string>& name,
                                      std::int32_t level, std::int32_t icon) {
    auto data = std::make_shared<FriendData>();
    data->UserId = userId;
    data->UserName = name.value_or("");
    data->UserLevel = level;
    data->Icon = icon;
    return data;
}

}  // namespace

// The follow lists are filled before the first tab is selected, so they are ready when the user
// changes tab. The profile is sent once and its stream completed; selecting the Recommended tab
// then starts the first request.
void FriendMenuModel::Init() {
    CreateCellData();
    _onInit.OnNext(UserManager::Instance().User->Profile.get());
    _onInit.OnCompleted();
    SelectTab(std::string(TabRecommend));
}

// Rebuilds both lists from the friend manager, so it has to run again after each follow change.
// The rows share the manager's FriendData objects, but the flags are copies. An entry with neither
// flag set appears in neither list.
void FriendMenuModel::CreateCellData() {
    _followingList.clear();
    _followerList.clear();
    for (const std::shared_ptr<FriendData>& entry : UserManager::Instance().Friend().FriendList()) {
        // A player followed who follows back is listed as followed only, without the mutual mark.
        if (entry->Following)
            _followingList.push_back({.Data = entry, .IsFollowing = true, .IsFollowedBy = false});
        else if (entry->FollowedBy)
            _followerList.push_back({.Data = entry, .IsFollowing = false, .IsFollowedBy = true});
    }
}

// _currentTab is set before the events go out, because a listener that reloads the list at once
// reads its rows through GetList.
void FriendMenuModel::SelectTab(const std::string& tabName) {
    if (tabName == TabRecommend)
        _currentTab = TabType::Recommended;
    else if (tabName == TabFollow)
        _currentTab = TabType::Follow;
    else if (tabName == TabFollower)
        _currentTab = TabType::Follower;
    else if (tabName == TabSearch)
        _currentTab = TabType::Search;
    _onChangeTab.OnNext(tabName);
    _onActiveScroller.OnNext(tabName != TabSearch);
    // Recommendations are requested anew on each visit to the tab. Until the reply arrives the
    // list still holds the rows of the last one.
    if (_currentTab == TabType::Recommended) SendGetRecommendedList();
}

// Null means the tab has no list, as on Search, and callers have to check for it. The pointer is
// to a member vector, whose rows are replaced by the next rebuild or reply, so it should not be
// kept.
const std::vector<FriendMenuCellData>* FriendMenuModel::GetList() const {
    switch (_currentTab) {
        case TabType::Recommended:
            return &_recommendedList;
        case TabType::Follow:
            return &_followingList;
        case TabType::Follower:
            return &_followerList;
        default:
            return nullptr;
    }
}

void FriendMenuModel::SendGetRecommendedList() {
    engine::Run(GetRecommendedList(), LifetimeToken());
}

// A failed request leaves the earlier rows untouched and sends no event. A successful one replaces
// them, and a reply without a list empties the tab. The inner block ends the connecting scope
// before the rows change and the view is told.
engine::Task<void> FriendMenuModel::GetRecommendedList() {
    std::shared_ptr<Tarka::Response::UserRecommended> reply;
    {
        Nimbel::UI::ConnectingScope scope;
        const std::unique_ptr<NetworkClient> client = NetworkClient::CreateGet(ApiName::UserRecommended);
        if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;
        reply = client->DeserializeResponse<Tarka::Response::UserRecommended>();
    }
    _recommendedList.clear();
    if (reply && reply->recommended) {
        for (const auto& item : *reply->recommended) {
            // The reply's entries may be null; such an entry gets no row.
            if (!item) continue;
            // The reply's follow and trunk flags are not taken: a recommended row is never marked.
            _recommendedList.push_back(
                {.Data = NewFriend(item->user_id, item->user_name, item->user_level, item->user_icon),
                 .IsRecommended = true});
        }
    }
    _onActiveScroller.OnNext(true);
}

void FriendMenuModel::BeginSearchFriend(const std::string& text) {
    // The query is built from the number read, never from the typed text.
    if (const std::optional<std::int32_t> userId = ParseSearchUserId(text))
        engine::Run(SendUserSearchRequest(*userId), LifetimeToken());
}

// Stores the player found, for the follow buttons to use later, and sends the view a row with the
// reply's follow flags. After a failed request or an empty reply the player found before stays in
// place.
engine::Task<void> FriendMenuModel::SendUserSearchRequest(std::int32_t userId) {
    std::shared_ptr<Tarka::Response::UserSearch> reply;
    {
        Nimbel::UI::ConnectingScope scope;
        // Passed to CreateGet by pointer, so it is declared outside the call and lives until the
        // awaited Send has finished.
        Tarka::Network::GetParameter parameters;
        parameters.AddInt("user_id", userId);
        const std::unique_ptr<NetworkClient> client =
            NetworkClient::CreateGet(ApiName::UserSearch, &parameters);
        if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;
        reply = client->DeserializeResponse<Tarka::Response::UserSearch>();
    }
    if (!reply) co_return;
    _foundUserData = NewFriend(reply->user_id, reply->user_name, reply->user_level, reply->user_icon);
    _onFoundUser.OnNext(
        {.Data = _foundUserData, .IsFollowing = reply->following, .IsFollowedBy = reply->followed_by});
}

engine::Task<void> FriendMenuModel::SendFollowRequest(std::int32_t userId) {
    return SendFollowChange(ApiName::UserFollow, userId, true);
}

engine::Task<void> FriendMenuModel::SendUnFollowRequest(std::int32_t userId) {
    return SendFollowChange(ApiName::UserUnfollow, userId, false);
}

// Shared by follow and unfollow. Local state changes only after the server has accepted the
// request: a failed send returns before UpdateFollowStatus, so lists and buttons stay as they
// were. The events go out last, when the connecting scope has closed and the lists are rebuilt.
engine::Task<void> FriendMenuModel::SendFollowChange(ApiName api, std::int32_t userId, bool follow) {
    {
        Nimbel::UI::ConnectingScope scope;
        std::unique_ptr<NetworkClient> client;
        if (follow) {
            auto request = std::make_shared<Tarka::Request::UserFollow>();
            request->user_id = userId;
            client = NetworkClient::CreatePost(api, request);
        } else {
            auto request = std::make_shared<Tarka::Request::UserUnfollow>();
            request->user_id = userId;
            client = NetworkClient::CreatePost(api, request);
        }
        if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;
        if (follow) {
            // The server names the player now followed.
            const auto reply = client->DeserializeResponse<Tarka::Response::UserFollow>();
            // Without a readable reply the requested id is used instead.
            UpdateFollowStatus(reply ? reply->user_id : userId, true);
        } else {
            (void)client->DeserializeResponse<Tarka::Response::UserUnfollow>();
            UpdateFollowStatus(userId, false);
        }
    }
    // The Search tab has no rows to reload, so its view is told to update the found player.
    if (_currentTab == TabType::Search)
        _onUpdateFoundUser.OnNext(engine::Unit{});
    else
        _onActiveScroller.OnNext(true);
}

// Runs onOk for the Ok answer and does nothing for any other. The callbacks passed in capture
// this, which is why the popup gets them wrapped in WhileAlive.
void FriendMenuModel::Confirm(const std::string& dialogKey, std::function<void()> onOk) {
    Nimbel::UI::GlobalCanvas::ShowPopup(Word::GetDialogText(dialogKey, "ui_ok", "ui_cancel"),
                                        WhileAlive([onOk = std::move(onOk)](UIDialogResult result) {
                                            if (result == UIDialogResult::Ok) onOk();
                                        }),
                                        Nimbel::UI::GlobalCanvas::PopupType::Small);
}

// Turns a row index of the current tab into a user id. With 3 rows, 0 to 2 are accepted; -1, 3 and
// any index on the Search tab give nullopt, as does a row without data.
std::optional<std::int32_t> FriendMenuModel::RowUserId(std::int32_t index) const {
    const std::vector<FriendMenuCellData>* rows = GetList();
    if (!rows || index < 0 || static_cast<std::size_t>(index) >= rows->size()) return std::nullopt;
    const FriendMenuCellData& row = (*rows)[static_cast<std::size_t>(index)];
    if (!row.Data) return std::nullopt;
    return row.Data->UserId;
}

// The row is looked up when Ok is answered, not at the click, so an index that no longer exists by
// then sends nothing.
void FriendMenuModel::FollowUser(std::int32_t index) {
    Confirm("ui_friend_follow", [this, index] {
        if (const auto userId = RowUserId(index)) engine::Run(SendFollowRequest(*userId), LifetimeToken());
    });
}

void FriendMenuModel::UnFollowUser(std::int32_t index) {
    Confirm("ui_friend_unfollow", [this, index] {
        if (const auto userId = RowUserId(index)) engine::Run(SendUnFollowRequest(*userId), LifetimeToken());
    });
}

// Unlike the row handlers, this takes the id before the popup opens, so a later search cannot
// change whom the answer applies to.
void FriendMenuModel::FollowFoundUser() {
    if (!_foundUserData) return;
    const std::int32_t userId = _foundUserData->UserId;
    Confirm("ui_friend_follow", [this, userId] { engine::Run(SendFollowRequest(userId), LifetimeToken()); });
}

void FriendMenuModel::UnFollowFoundUser() {
    if (!_foundUserData) return;
    const std::int32_t userId = _foundUserData->UserId;
    Confirm("ui_friend_unfollow",
            [this, userId] { engine::Run(SendUnFollowRequest(userId), LifetimeToken()); });
}

// A player followed from the search is handed over as a whole object, so the manager gets the
// name, level and icon along with the id. The other cases pass just the id and the new state.
void FriendMenuModel::UpdateFollowStatus(std::int32_t userId, bool isFollowing) {
    FriendManager& friends = UserManager::Instance().Friend();
    if (_currentTab == TabType::Search && isFollowing && _foundUserData)
        friends.AddNewFollow(_foundUserData);
    else
        friends.UpdateFollowStatus(userId, isFollowing);
    CreateCellData();
}

// The visit list takes one entry per row, even for a row without data, so that index means the
// same player in both lists.
void FriendMenuModel::SelectCell(std::int32_t index) {
    const std::vector<FriendMenuCellData>* rows = GetList();
    if (!rows || index < 0 || static_cast<std::size_t>(index) >= rows->size()) return;
    std::vector<std::shared_ptr<FriendData>> visitList;
    for (const FriendMenuCellData& row : *rows) visitList.push_back(row.Data);
    // Copied out before visitList is moved into SetVisiting, which leaves nothing to index
    // afterwards.
    std::shared_ptr<FriendData> visited = visitList[static_cast<std::size_t>(index)];
    UserManager::Instance().Friend().SetVisiting(std::move(visitList), index);
    SceneTransitionManager::Instance().TransitionToFriend(std::move(visited));
}

void FriendMenuModel::ShowHelp() {
    switch (_currentTab) {
        case TabType::Recommended:
            _onShowHelp.OnNext("help_friend_recommended");
            break;
        case TabType::Follow:
            _onShowHelp.OnNext("help_friend_follow");
            break;
        case TabType::Follower:
            _onShowHelp.OnNext("help_friend_follower");
            break;
        case TabType::Search:
            _onShowHelp.OnNext("help_friend_search");
            break;
    }
}

// Returning 0 on the Search tab also protects GetCellView, which uses GetList() without a null
// check.
std::int32_t FriendMenuModel::GetNumberOfCells(engine::RecycledList&) {
    const std::vector<FriendMenuCellData>* rows = GetList();
    return rows ? static_cast<std::int32_t>(rows->size()) : 0;
}

float FriendMenuModel::GetCellViewSize(engine::RecycledList&, std::int32_t) {
    return CellHeight;
}

// Called for a row about to be shown, with a new or reused view, so it only fills in data; the
// click handlers are attached in CellViewInstantiated. A template without a FriendMenuCell is a
// set-up mistake and throws.
engine::ListCell& FriendMenuModel::GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                               std::int32_t) {
    engine::ListCell& view = list.GetCellView(Nimbel::UI::GlobalCanvas::Prefabs().FriendMenuCellPrefab);
    auto* cell = dynamic_cast<FriendMenuCell*>(&view);
    if (!cell) throw std::logic_error("the friend menu's row template carries no FriendMenuCell");
    cell->SetData(GetList()->at(static_cast<std::size_t>(dataIndex)));
    return view;
}

// Subscribes when a view is created and not each time it is filled, or a reused row would answer
// one click several times. The handlers need no fixed row, as the cell sends its current index
// with each event.
void FriendMenuModel::CellViewInstantiated(engine::RecycledList&, engine::ListCell& view) {
    auto* cell = dynamic_cast<FriendMenuCell*>(&view);
    if (!cell) return;
    SubscribeCell(*cell, cell->OnSelectCell(), [this](std::int32_t index) { SelectCell(index); });
    SubscribeCell(*cell, cell->OnClickFollow(), [this](std::int32_t index) { FollowUser(index); });
    SubscribeCell(*cell, cell->OnClickUnFollow(), [this](std::int32_t index) { UnFollowUser(index); });
}
