/*
 * Rebuilds the friend list from a home reply, keeps follow flags up to date, and steps through a
 * separate visit list. Both lists hold shared pointers, so clearing a trunk during a visit also
 * shows in the friend list while it holds the same object. SetVisiting supplies the list and
 * position that GetNext, GetPrev and SetOpenTrunk then work on.
 */
#include "playerdata/social/FriendManager.h"

#include <algorithm>
#include <utility>

namespace {

// A template because the two reply lists have different item types with the same field names.
// Following keeps its default of false here; the caller sets it where it applies.
template <class Item>
std::shared_ptr<FriendData> FromReply(const Item& item) {
    auto entry = std::make_shared<FriendData>();
    entry->UserId = item.user_id;
    entry->UserName = item.user_name.value_or("");
    entry->UserLevel = item.user_level;
    entry->Icon = item.user_icon;
    entry->FollowedBy = item.followed_by;
    entry->HasTrunk = item.trunk;
    return entry;
}

}  // namespace

void FriendManager::UpdateByHomeResponse(const Tarka::Response::HomeGet& response) {
    // Cleared even when the reply carries neither list. A visit list set earlier keeps its old
    // objects alive, but they are no longer those of the friend list.
    _friendList.clear();
    if (response.following) {
        for (const auto& item : *response.following) {
            if (!item) continue;
            auto entry = FromReply(*item);
            entry->Following = item->following;
            _friendList.push_back(std::move(entry));
        }
    }
    if (response.followers) {
        // A follower entry does not take the reply's following flag.
        for (const auto& item : *response.followers) {
            if (item) _friendList.push_back(FromReply(*item));
        }
    }
}

void FriendManager::UpdateFollowStatus(std::int32_t userId, bool isFollowing) {
    auto it = std::ranges::find(_friendList, userId, [](const auto& entry) { return entry->UserId; });
    if (it != _friendList.end()) (*it)->Following = isFollowing;
}

void FriendManager::AddNewFollow(const std::shared_ptr<FriendData>& friendData) {
    if (!friendData) return;
    const bool listed = std::ranges::any_of(
        _friendList, [&](const auto& entry) { return entry->UserId == friendData->UserId; });
    // For a listed user the given object is neither stored nor changed; only the first listed
    // entry becomes followed.
    if (listed) {
        UpdateFollowStatus(friendData->UserId, true);
        return;
    }
    friendData->Following = true;
    _friendList.push_back(friendData);
}

void FriendManager::SetVisiting(std::vector<std::shared_ptr<FriendData>> visitList, std::int32_t index) {
    // The index is stored unchecked: GetFriend answers a position outside the list with the first
    // entry, and the next AddIndex pulls it into range.
    _visitList = std::move(visitList);
    _visitIndex = index;
}

std::shared_ptr<FriendData> FriendManager::GetFriend(std::int32_t index) const {
    if (_visitList.empty()) return nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= _visitList.size()) return _visitList.front();
    return _visitList[static_cast<std::size_t>(index)];
}

void FriendManager::AddIndex(std::int32_t delta) {
    const auto last = static_cast<std::int32_t>(_visitList.size()) - 1;
    // For an empty list last is -1, and raising it to 0 keeps the bounds in the order std::clamp
    // requires. With three entries at index 2, a step of 1 gives 3 and is held at 2.
    _visitIndex = std::clamp(_visitIndex + delta, 0, std::max(last, 0));
}

std::shared_ptr<FriendData> FriendManager::GetNext() {
    AddIndex(1);
    return GetFriend(_visitIndex);
}

std::shared_ptr<FriendData> FriendManager::GetPrev() {
    AddIndex(-1);
    return GetFriend(_visitIndex);
}

void FriendManager::SetOpenTrunk() {
    // Tests the range itself instead of calling GetFriend, whose fallback would clear the first
    // friend's flag for an index outside the list.
    if (_visitIndex >= 0 && static_cast<std::size_t>(_visitIndex) < _visitList.size())
        _visitList[static_cast<std::size_t>(_visitIndex)]->HasTrunk = false;
}
