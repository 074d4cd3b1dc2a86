#pragma once

#include "engine/core/FolderTable.h"
#include "title/TitleServices.h"
#include "social/SocialRegistration.h"

// The start-up of this folder: the title scene, the notice server's client, the challenge banner (its
// template, and the notice record's call that starts it), the windows of the title and its services, the
// kept managers (audio, icons, analytics, ads) with the analytics of the puzzle and the tutorial record,
// the treasure box's video, and the web view's trusted sites from the settings. Call once, after the
// lower folders' registrations and before the first scene loads.
class TitleRegistration {
public:
    static void Register();
    // Puts the folder's process-wide state back as at start, its service slots (TitleServices) empty;
    // for tests.
    static void Reset();

    // The folder table up to this folder: the social folder's, then this one.
    static constexpr auto Folders =
        engine::With(SocialRegistration::Folders, {"title", Register, Reset, TitleServices::Slots});
};
