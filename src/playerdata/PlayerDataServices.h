#pragma once

#include <cstdint>

#include "engine/core/ServiceSlot.h"
#include "playerdata/app/IAssetDownloadScreen.h"

// The device's cache of downloaded asset bundles, which the user manager empties with the bundle state.
class IDownloadedBundles {
public:
    virtual ~IDownloadedBundles() = default;
    virtual void Clear() = 0;
};

// The banner that shows the queued in-app notices.
class INoticeBanner {
public:
    virtual ~INoticeBanner() = default;
    virtual void StartObserveQueue() = 0;
};

// The analytics of the tutorial's steps.
class ITutorialSteps {
public:
    virtual ~ITutorialSteps() = default;
    // The step reached, and whether the tutorial is finished with it.
    virtual void ReportStep(std::int32_t tutorialId, bool finished) = 0;
};

// What the player data reaches in the folders above it: this folder's service slots, filled by the
// asset bundles (the bundle cache and the download window) and the title's services (the notice banner
// and the analytics) in their registrations.
class PlayerDataServices {
public:
    static engine::ServiceSlot<IDownloadedBundles> DownloadedBundles;
    // Empty: a notice just waits in the queue.
    static engine::ServiceSlot<INoticeBanner> NoticeBanner;
    static engine::ServiceSlot<ITutorialSteps> TutorialSteps;
    // Empty: a change that needs bundles changes scene at once.
    static engine::ServiceSlot<IAssetDownloadScreen> DownloadScreen;

    static engine::ServiceSlots& Slots();
};
