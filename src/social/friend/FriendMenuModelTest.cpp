/*
 * Checks how one friend list is split into Follow and Follower rows, and how a tab name decides
 * the tab, the visible area and the help text. Home feeds a hand-built reply through the
 * UserManager singleton, and CreateCellData must run after it before Rows can read the result.
 * Later changes in the friend manager stay invisible until CreateCellData runs again. The tests
 * stay off Recommended, because choosing that tab starts a fetch.
 */
#include "social/friend/FriendMenuModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/messages/HomeMessages.h"
#include "playerdata/UserManager.h"
#include "playerdata/testing/PlayerDataFixture.h"

namespace {

using TabType = FriendMenuModel::TabType;

// The menu's rules over a friend list, without frames or requests.
class FriendMenuModelTest : public playerdata_testing::PlayerDataFixture {
protected:
    // Following entries: id, following, followed by; follower entries: id, followed by.
    void Home(std::vector<std::tuple<int, bool, bool>> following,
              std::vector<std::pair<int, bool>> followers) {
        Tarka::Response::HomeGet home;
        // Makes both lists present, even when they stay empty, before the loops push through them.
        home.following.emplace();
        home.followers.emplace();
        for (const auto& [id, follows, followedBy] : following) {
            auto item = std::make_shared<Tarka::Response::HomeGetFollowingItem>();
            item->user_id = id;
            item->following = follows;
            item->followed_by = followedBy;
            home.following->push_back(item);
        }
        for (const auto& [id, followedBy] : followers) {
            auto item = std::make_shared<Tarka::Response::HomeGetFollowersItem>();
            item->user_id = id;
            item->following = true;  // not taken from a follower entry
            item->followed_by = followedBy;
            home.followers->push_back(item);
        }
        UserManager::Instance().UpdateByHomeResponse(home);
    }
    // Selects the tab and returns its user ids in row order. The row flags follow the tab, not the
    // entry: a user who is followed and follows back still has IsFollowedBy false on Follow. It
    // needs a tab with a list, since Search gives null.
    std::vector<int> Rows(const std::string& tab) {
        model.SelectTab(tab);
        std::vector<int> ids;
        for (const FriendMenuCellData& row : *model.GetList()) {
            EXPECT_EQ(row.IsFollowing, tab == "Follow");
            EXPECT_EQ(row.IsFollowedBy, tab == "Follower");
            EXPECT_FALSE(row.IsRecommended);
            ids.push_back(row.Data->UserId);
        }
        return ids;
    }

    FriendMenuModel model;
};

TEST_F(FriendMenuModelTest, FollowRowsAreTheFollowedAndFollowerRowsTheRestWhoFollow) {
    // In the friend list the following entries take indexes 0 to 3 and the followers 4 to 6. User
    // 1 is at both 0 and 4; users 4 and 6 have no flag set and belong to no tab.
    Home({{1, true, true}, {2, true, false}, {3, false, true}, {4, false, false}},
         {{1, true}, {5, true}, {6, false}});
    model.CreateCellData();
    EXPECT_EQ(Rows("Follow"), (std::vector<int>{1, 2}));
    // These are indexes 2, 4 and 5. User 1 is here through the follower entry, which has no
    // Following flag.
    EXPECT_EQ(Rows("Follower"), (std::vector<int>{3, 1, 5}));
    EXPECT_EQ(model.GetList()->at(1).Data, UserManager::Instance().Friend().FriendList()[4])
        << "the friend manager's own entries";

    // A follow change shows once the rows are built again: the first entry of the user changes.
    UserManager::Instance().Friend().UpdateFollowStatus(5, true);
    // Clears index 0 only. That entry still has FollowedBy, so it moves to the front of Follower
    // while index 4 stays, and the id appears twice.
    UserManager::Instance().Friend().UpdateFollowStatus(1, false);
    model.CreateCellData();
    EXPECT_EQ(Rows("Follow"), (std::vector<int>{2, 5}));
    EXPECT_EQ(Rows("Follower"), (std::vector<int>{1, 3, 1}));
}

TEST_F(FriendMenuModelTest, TabNamesChooseTheTabAndItsHelp) {
    std::vector<std::string> published;
    std::vector<bool> listShown;
    std::vector<std::string> help;
    auto a = model.OnChangeTab().Subscribe([&](const std::string& tab) { published.push_back(tab); });
    auto b = model.OnActiveScroller().Subscribe([&](bool shown) { listShown.push_back(shown); });
    auto c = model.OnShowHelp().Subscribe([&](const std::string& key) { help.push_back(key); });
    // The order matters: the unknown names come after Follower, the tab they must leave in place.
    const struct {
        const char* name;
        TabType tab;
        bool list;
        const char* help;
    } cases[] = {
        {"Follow", TabType::Follow, true, "help_friend_follow"},
        {"Search", TabType::Search, false, "help_friend_search"},
        {"Follower", TabType::Follower, true, "help_friend_follower"},
        {"Friends", TabType::Follower, true, "help_friend_follower"},  // unknown: the tab stays
        {"search", TabType::Follower, true, "help_friend_follower"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Emptied for each name, so the checks below prove exactly one event per call.
        published.clear();
        listShown.clear();
        help.clear();
        model.SelectTab(row.name);
        model.ShowHelp();
        EXPECT_EQ(model.CurrentTab(), row.tab);
        EXPECT_EQ(published, std::vector<std::string>{row.name});
        EXPECT_EQ(listShown, std::vector<bool>{row.list});
        EXPECT_EQ(help, std::vector<std::string>{row.help});
        EXPECT_EQ(model.GetList() == nullptr, row.tab == TabType::Search);
    }
}

}  // namespace
