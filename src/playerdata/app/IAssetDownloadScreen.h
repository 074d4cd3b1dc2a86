#pragma once

#include <functional>

#include "playerdata/assets/AssetBundleSave.h"

// The asset download window as the scene changes open it. The asset bundles fill its slot at start-up
// (PlayerDataServices::DownloadScreen); without one, a change that needs bundles changes scene at once.
class IAssetDownloadScreen {
public:
    virtual ~IAssetDownloadScreen() = default;
    // Pushes the window onto the global stack without hiding what lies below, has onComplete called once
    // every listed bundle has been downloaded, and shows the window with the list. A declined or failed
    // download returns to the title and never calls onComplete. `onClosed` (may be empty) is called
    // instead when the window has gone without completing (the back key, a decline, a failure), after
    // its download has stopped.
    virtual void Open(AssetBundleSave::ManifestList downloadList, bool checkDependency,
                      std::function<void()> onComplete, std::function<void()> onClosed) = 0;
    // Unloads every cached bundle that nobody but the cache holds.
    virtual void RemoveUnusedAssetBundle() = 0;
};
