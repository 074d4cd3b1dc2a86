/*
 * Hands a friend's name, icon and level to the header, or does nothing without one.
 */
#include "social/friend/FriendView.h"

void FriendView::SetProfile(const FriendData& friendData) {
    ProfileHeader* header = _parts.header.Get();
    if (!header) return;
    header->SetProfile(friendData.UserName, friendData.Icon);
    header->SetLevel(friendData.UserLevel);
}
