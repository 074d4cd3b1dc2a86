/*
 * Tests FriendManager with a hand-built home reply in which one user appears in both lists. The
 * tests cover how the reply becomes the friend list, when a new follow stores the given object,
 * how a visit moves and stops at its ends, and the town layout. Several expectations rest on
 * object identity, because the friend list and the visit list share their entries.
 */
#include "playerdata/social/FriendManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Tarka::Response::HomeGet;

// Serves both item types of the reply. Name, icon and level derive from the id, so a mixed-up
// field shows: id 1 gives user1, 101 and 11.
template <class Item>
std::shared_ptr<Item> Entry(int32_t id, bool following, bool followedBy, bool trunk) {
    auto item = std::make_shared<Item>();
    item->user_id = id;
    item->user_name = "user" + std::to_string(id);
    item->user_icon = id + 100;
    item->user_level = id + 10;
    item->following = following;
    item->followed_by = followedBy;
    item->trunk = trunk;
    return item;
}

// User 2 is in both lists with opposite trunk flags. The follower items say following is true, so
// copying that flag by mistake would be noticed.
HomeGet Reply() {
    HomeGet reply;
    reply.following = std::vector{Entry<Tarka::Response::HomeGetFollowingItem>(1, true, false, true),
                                  Entry<Tarka::Response::HomeGetFollowingItem>(2, true, true, false)};
    reply.followers = std::vector{Entry<Tarka::Response::HomeGetFollowersItem>(2, true, true, true),
                                  Entry<Tarka::Response::HomeGetFollowersItem>(3, true, true, false)};
    return reply;
}

std::vector<int32_t> Ids(const std::vector<std::shared_ptr<FriendData>>& list) {
    std::vector<int32_t> ids;
    for (const auto& entry : list) ids.push_back(entry->UserId);
    return ids;
}

TEST(FriendManagerTest, TheHomeReplyListsFollowingThenFollowersAndFollowersAreNotFollowed) {
    FriendManager friends;
    friends.UpdateByHomeResponse(Reply());
    const auto& list = friends.FriendList();
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 2, 3}));
    EXPECT_EQ(list[0]->UserName, "user1");
    EXPECT_EQ(list[0]->Icon, 101);
    EXPECT_EQ(list[0]->UserLevel, 11);
    EXPECT_TRUE(list[0]->HasTrunk);
    EXPECT_TRUE(list[1]->Following);
    EXPECT_FALSE(list[2]->Following);  // the followers' "following" key is not taken
    EXPECT_TRUE(list[2]->FollowedBy);

    friends.UpdateFollowStatus(2, false);  // the first entry of that user only
    EXPECT_FALSE(list[1]->Following);
    EXPECT_FALSE(list[2]->Following);
    // The entry at position 1 is followed again, while the second entry of user 2, at position 2,
    // must stay as it was.
    friends.UpdateFollowStatus(2, true);
    EXPECT_FALSE(list[2]->Following);

    // A reply without either list still empties the friend list.
    friends.UpdateByHomeResponse(HomeGet{});
    EXPECT_TRUE(friends.FriendList().empty());
}

TEST(FriendManagerTest, ANewFollowAppendsTheGivenObjectOnlyForAUserNotListed) {
    FriendManager friends;
    friends.UpdateByHomeResponse(Reply());
    // A separate object for a user who is already listed: the listed entry becomes followed, and
    // this one must stay untouched.
    auto known = std::make_shared<FriendData>();
    known->UserId = 3;
    friends.AddNewFollow(known);
    EXPECT_EQ(friends.FriendList().size(), 4u);
    EXPECT_TRUE(friends.FriendList()[3]->Following);
    EXPECT_FALSE(known->Following);

    auto stranger = std::make_shared<FriendData>();
    stranger->UserId = 9;
    // These two flags are set beforehand to show that appending changes nothing but Following.
    stranger->FollowedBy = true;
    stranger->HasTrunk = true;
    friends.AddNewFollow(stranger);
    EXPECT_EQ(friends.FriendList().back(), stranger);
    EXPECT_TRUE(stranger->Following);
    EXPECT_TRUE(stranger->FollowedBy);
    EXPECT_TRUE(stranger->HasTrunk);
}

TEST(FriendManagerTest, AVisitWalksItsListWithinItsEnds) {
    FriendManager friends;
    // No visit has been set yet, so both calls meet an empty list and must return null without
    // moving out of range.
    EXPECT_EQ(friends.GetFriend(0), nullptr);
    EXPECT_EQ(friends.GetNext(), nullptr);

    friends.UpdateByHomeResponse(Reply());
    // Copies the first three pointers, users 1, 2 and 2, so the visit shares its objects with the
    // friend list.
    const std::vector<std::shared_ptr<FriendData>> tab(friends.FriendList().begin(),
                                                       friends.FriendList().begin() + 3);
    friends.SetVisiting(tab, 2);
    EXPECT_EQ(friends.GetNext()->UserId, 2);  // held at the last position
    EXPECT_EQ(friends.VisitIndex(), 2);
    // Reading by position does not move the visit, so the step back below still starts from index
    // 2.
    EXPECT_EQ(friends.GetFriend(3)->UserId, 1);  // past the end: the first
    // The steps back go to index 1, which is user 2, then to index 0, which is user 1, and the
    // third is held there.
    EXPECT_EQ(friends.GetPrev()->UserId, 2);
    EXPECT_EQ(friends.GetPrev()->UserId, 1);
    EXPECT_EQ(friends.GetPrev()->UserId, 1);
    EXPECT_EQ(friends.VisitIndex(), 0);

    // The visit stands at index 0, user 1, whose trunk flag came as true from the reply.
    friends.SetOpenTrunk();
    EXPECT_FALSE(friends.FriendList()[0]->HasTrunk);  // the friend list holds the same object
}

TEST(FriendManagerTest, EveryFriendsTownShowsTheFixedLayout) {
    // A manager that has received no reply already carries the layout.
    EXPECT_EQ(FriendManager().MapDataString(), "kpKTAZLSAAAAI9IAAAAXwpMCktIAAAAd0gAAABvCgA==");
}

}  // namespace
