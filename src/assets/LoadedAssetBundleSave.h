#pragma once

#include <functional>

class AssetBundleSave;

namespace Nimbel {

// The saved bundle state that the downloader and the bundle cache work on: the record the user manager
// holds as its `AssetBundle`, for the life of the process. Start-up installs the accessor; tests install
// their own record.
class LoadedAssetBundleSave {
public:
    static void Install(std::function<AssetBundleSave&()> accessor);
    static void Reset();
    // std::logic_error while no accessor is installed.
    static AssetBundleSave& Get();
};

}  // namespace Nimbel
