#pragma once

#include <memory>

#include "playerdata/social/FriendManager.h"

// One row of the friend menu: the player (the friend manager's own object on the Follow and Follower
// tabs) and the marks the row shows.
class FriendMenuCellData {
public:
    std::shared_ptr<FriendData> Data;
    bool IsRecommended = false;
    bool IsFollowing = false;
    bool IsFollowedBy = false;
};
