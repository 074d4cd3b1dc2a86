#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/messages/HomeMessages.h"

// One other player of the friend lists. Shared: the friend list, the menu's rows and the visit list hold
// the same objects, so a flag changed through one is seen through all.
class FriendData {
public:
    std::int32_t UserId = 0;
    std::string UserName;
    std::int32_t UserLevel = 0;
    std::int32_t Icon = 0;
    bool Following = false;
    bool FollowedBy = false;
    bool HasTrunk = false;  // the player may open this user's trunk
};

// The players the player follows and those who follow the player, as the last home reply listed them,
// and the visit through a list of friends' towns. In memory only; every home load rebuilds it.
class FriendManager {
public:
    // Every friend's town shows this one layout (a stored town layout in Base64).
    static constexpr std::string_view FixedMapData = "kpKTAZLSAAAAI9IAAAAXwpMCktIAAAAd0gAAABvCgA==";

    // Following entries first, then follower entries, each a new object; a user in both lists is listed
    // twice.
    void UpdateByHomeResponse(const Tarka::Response::HomeGet& response);
    // The first entry of that user; nothing when there is none.
    void UpdateFollowStatus(std::int32_t userId, bool isFollowing);
    // Follows an entry already listed, or appends the given object itself, now followed.
    void AddNewFollow(const std::shared_ptr<FriendData>& friendData);
    void SetVisiting(std::vector<std::shared_ptr<FriendData>> visitList, std::int32_t index);
    // The visit-list entry at index; the first entry past the end; none for an empty list.
    std::shared_ptr<FriendData> GetFriend(std::int32_t index) const;
    // Moves the visit index, held within the list.
    void AddIndex(std::int32_t delta);
    std::shared_ptr<FriendData> GetNext();
    std::shared_ptr<FriendData> GetPrev();
    // The friend being visited no longer has a trunk to open.
    void SetOpenTrunk();

    const std::vector<std::shared_ptr<FriendData>>& FriendList() const { return _friendList; }
    const std::string& MapDataString() const { return _mapDataString; }
    std::int32_t VisitIndex() const { return _visitIndex; }

private:
    std::vector<std::shared_ptr<FriendData>> _friendList;
    std::vector<std::shared_ptr<FriendData>> _visitList;
    std::int32_t _visitIndex = 0;
    std::string _mapDataString{FixedMapData};
};
