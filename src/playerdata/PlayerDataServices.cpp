/*
 * Defines the folder's service slots and the group that each of them joins under its own name.
 */
#include "playerdata/PlayerDataServices.h"

engine::ServiceSlots& PlayerDataServices::Slots() {
    // Built on the first call, because the slots below need the group while static objects are
    // still being constructed, and the language leaves that order open between source files.
    static engine::ServiceSlots slots("playerdata");
    return slots;
}

engine::ServiceSlot<IDownloadedBundles> PlayerDataServices::DownloadedBundles{
    Slots(), "PlayerDataServices::DownloadedBundles"};
engine::ServiceSlot<INoticeBanner> PlayerDataServices::NoticeBanner{Slots(),
                                                                    "PlayerDataServices::NoticeBanner"};
engine::ServiceSlot<ITutorialSteps> PlayerDataServices::TutorialSteps{Slots(),
                                                                      "PlayerDataServices::TutorialSteps"};
engine::ServiceSlot<IAssetDownloadScreen> PlayerDataServices::DownloadScreen{
    Slots(), "PlayerDataServices::DownloadScreen"};
engine::ServiceSlot<IBundlePreload> PlayerDataServices::BundlePreload{Slots(),
                                                                    "PlayerDataServices::BundlePreload"};
