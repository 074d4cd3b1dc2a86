/*
 * Writes one profile record into the window's texts and icon, skipping a part whose reference is
 * empty and drawing a null name as empty text.
 */
#include "social/profile/ProfileView.h"

#include <string>

void ProfileView::UpdateProfile(const ProfileSave& profile) {
    if (engine::Text* level = _parts.playerLevel.Get()) level->SetText(std::to_string(profile.Level));
    if (engine::Text* id = _parts.playerId.Get()) id->SetText(std::to_string(profile.Id));
    if (PlayerIcon* icon = _parts.playerIcon.Get()) icon->SetIcon(profile.Icon);
    if (engine::Text* name = _parts.playerName.Get()) name->SetText(profile.UserName.value_or(""));
}
