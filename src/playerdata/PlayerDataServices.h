#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ServiceSlot.h"
#include "engine/task/Task.h"
#include "playerdata/app/IAssetDownloadScreen.h"

// The device's cache of downloaded asset bundles, which the user manager empties with the bundle state.
class IDownloadedBundles {
public:
    virtual ~IDownloadedBundles() = default;
    virtual void Clear() = 0;
};

// The bundles in memory, which the scene change fills ahead of a scene that loads its bundles on the spot.
class IBundlePreload {
public:
    virtual ~IBundlePreload() = default;
    // Reads and decodes the downloaded bundles of the names off the frame and keeps them loaded; ends
    // once each is in memory or has failed (a bundle never downloaded is passed over).
    virtual engine::Task<void> Preload(std::vector<std::string> names) = 0;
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
    // Empty: a scene loads its bundles when it asks for them.
    static engine::ServiceSlot<IBundlePreload> BundlePreload;

    static engine::ServiceSlots& Slots();
};
