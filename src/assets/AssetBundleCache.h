#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/toolkit/SharedReference.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleCache.h"
#include "engine/task/Task.h"

namespace Nimbel {

// A loaded bundle as the cache hands it out.
using AssetBundle = std::shared_ptr<engine::bundle::AssetBundle>;
using AssetBundleReference = SharedReference<AssetBundle>;

// Every bundle loaded into memory, once, with a count of who holds it. The cache's own hold is one count;
// each shared reference handed out adds one and gives it back once. Nothing unloads when a count drops:
// the cache unloads, when asked to, the bundles it alone holds. Bundles load from the device's bundle
// cache by the records of the saved bundle state; dependencies are the caller's to load
// (AssetBundleSave::CreateAssetBundleList). Main thread only.
class AssetBundleCache {
public:
    static AssetBundleCache& Instance();
    // A fresh cache in place of the process's one, every bundle of the old one unloaded; for tests.
    static void ResetInstance();

    bool Exist(std::string_view name) const;
    // A new reference (count + 1), or null when the bundle is not loaded. Each caller disposes its own.
    std::unique_ptr<AssetBundleReference> GetSharedReference(std::string_view name);
    // The count of a loaded bundle, the cache's own hold included; 0 when not loaded.
    int32_t RetainCount(std::string_view name) const;
    // Stores a newly loaded bundle with count 1; ignored when the name is loaded already or the bundle is
    // null.
    void Add(const std::string& name, AssetBundle bundle);
    // Unloads the bundle with everything taken from it and drops it, whatever its count.
    void Remove(std::string_view name);
    // Remove for every bundle that only the cache holds (count exactly 1).
    void RemoveUnusedAssetBundle();

    // Loads the bundle from the device cache unless it is loaded; a failure leaves it unloaded (and is
    // logged), a cancellation ends the task as cancelled. Two loads of one name share one read.
    engine::Task<void> LoadAssetBundle(std::string name);
    // The same, finished before it returns. False when the bundle was never downloaded or did not load.
    bool LoadAssetBundleSync(const std::string& name);

private:
    AssetBundleCache() = default;

    // The record's version in the device cache; none for a bundle never downloaded.
    static std::shared_ptr<engine::bundle::BundleLoad> StartLoad(const std::string& name, bool sync);
    void TakeLoad(const std::string& name, const engine::bundle::BundleLoad::Outcome& outcome);

    std::unordered_map<std::string, std::shared_ptr<SingleThreadRefCounter<AssetBundle>>> _loadedAssetBundle;
    std::unordered_map<std::string, std::shared_ptr<engine::bundle::BundleLoad>> _loading;
};

}  // namespace Nimbel
