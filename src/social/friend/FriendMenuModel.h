#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "engine/ui/RecycledList.h"
#include "net/ApiName.h"
#include "playerdata/social/FriendManager.h"
#include "playerdata/social/ProfileSave.h"
#include "social/friend/FriendMenuCellData.h"

// The friend menu's state: its four tabs (players the server recommends, fetched each time the tab is
// chosen; players followed and followers, from the friend manager; the search by user id), following and
// unfollowing after a confirmation, and the start of a visit from a row. It is the list's data source.
// A failed request changes nothing; its flows end when the model goes.
class FriendMenuModel : public BaseModel, public engine::IListDataSource {
public:
    enum class TabType : std::int32_t { Recommended = 0, Follow = 1, Follower = 2, Search = 3 };

    // The tab bar's button names.
    static constexpr std::string_view TabRecommend = "Recommended";
    static constexpr std::string_view TabFollow = "Follow";
    static constexpr std::string_view TabFollower = "Follower";
    static constexpr std::string_view TabSearch = "Search";
    static constexpr float CellHeight = 628;

    // Builds the followed and follower rows, shows the player's profile and opens on Recommended.
    void Init() override;
    // The Follow and Follower rows from the friend manager's list, in its order.
    void CreateCellData();
    // An unknown name keeps the current tab but is still published.
    void SelectTab(const std::string& tabName);
    // The current tab's rows; none on the Search tab.
    const std::vector<FriendMenuCellData>* GetList() const;
    TabType CurrentTab() const { return _currentTab; }
    // The player the last successful search found; null before one.
    const std::shared_ptr<FriendData>& FoundUser() const { return _foundUserData; }

    void SendGetRecommendedList();
    // Searches when the text is a user id (see ParseSearchUserId); nothing otherwise.
    void BeginSearchFriend(const std::string& text);
    engine::Task<void> SendUserSearchRequest(std::int32_t userId);
    engine::Task<void> SendFollowRequest(std::int32_t userId);
    engine::Task<void> SendUnFollowRequest(std::int32_t userId);
    // Ask first, then follow or unfollow the player of the current tab's row, as it stands at the answer.
    void FollowUser(std::int32_t index);
    void UnFollowUser(std::int32_t index);
    // The same for the search result; nothing before a player was found.
    void FollowFoundUser();
    void UnFollowFoundUser();
    void UpdateFollowStatus(std::int32_t userId, bool isFollowing);
    // The current tab's players become the visit list, and the visit starts at the row.
    void SelectCell(std::int32_t index);
    void ShowHelp();

    engine::Observable<std::string> OnChangeTab() const { return _onChangeTab.AsObservable(); }
    // True: the list shows (from its first row); false: the search area shows.
    engine::Observable<bool> OnActiveScroller() const { return _onActiveScroller.AsObservable(); }
    engine::Observable<const ProfileSave*> OnInit() const { return _onInit.AsObservable(); }
    engine::Observable<FriendMenuCellData> OnFoundUser() const { return _onFoundUser.AsObservable(); }
    // The help text key of the current tab.
    engine::Observable<std::string> OnShowHelp() const { return _onShowHelp.AsObservable(); }
    // A follow or unfollow from the search result has succeeded.
    engine::Observable<engine::Unit> OnUpdateFoundUser() const { return _onUpdateFoundUser.AsObservable(); }

    std::int32_t GetNumberOfCells(engine::RecycledList& list) override;
    float GetCellViewSize(engine::RecycledList& list, std::int32_t dataIndex) override;
    engine::ListCell& GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                  std::int32_t cellIndex) override;
    // Binds a cell the list has just made: a tap on it visits, its buttons follow and unfollow.
    void CellViewInstantiated(engine::RecycledList& list, engine::ListCell& cell);

private:
    engine::Task<void> GetRecommendedList();
    engine::Task<void> SendFollowChange(Tarka::Network::ApiName api, std::int32_t userId, bool follow);
    // The confirmation of a follow change; onOk runs on Ok while the model lives.
    void Confirm(const std::string& dialogKey, std::function<void()> onOk);
    // The user id of the current tab's row; none past its end.
    std::optional<std::int32_t> RowUserId(std::int32_t index) const;

    TabType _currentTab = TabType::Recommended;
    std::vector<FriendMenuCellData> _recommendedList;
    std::vector<FriendMenuCellData> _followingList;
    std::vector<FriendMenuCellData> _followerList;
    std::shared_ptr<FriendData> _foundUserData;
    engine::Subject<std::string> _onChangeTab;
    engine::Subject<bool> _onActiveScroller;
    engine::Subject<const ProfileSave*> _onInit;
    engine::Subject<FriendMenuCellData> _onFoundUser;
    engine::Subject<std::string> _onShowHelp;
    engine::Subject<engine::Unit> _onUpdateFoundUser;
};
