/*
 * Loads asset bundles from the device cache and keeps them by name until they are unloaded on
 * request. A load looks in _loadedAssetBundle first, then joins a read already in _loading or
 * starts one from the saved record. Whichever caller takes the entry out of _loading also hands
 * the outcome to TakeLoad, so one read is stored once however many callers wait on it. TakeLoad
 * logs a failure, and callers learn the result from whether the bundle exists afterwards.
 */
#include "assets/AssetBundleCache.h"

#include <vector>

#include "engine/platform/Log.h"
#include "engine/task/Awaitables.h"
#include "playerdata/UserManager.h"
#include "playerdata/assets/AssetBundleSave.h"

namespace Nimbel {

namespace {

std::unique_ptr<AssetBundleCache>& Slot() {
    static std::unique_ptr<AssetBundleCache> cache;
    return cache;
}

}  // namespace

AssetBundleCache& AssetBundleCache::Instance() {
    auto& slot = Slot();
    // The constructor is private, so std::make_unique could not call it.
    if (!slot) slot.reset(new AssetBundleCache());
    return *slot;
}

void AssetBundleCache::ResetInstance() {
    auto& slot = Slot();
    if (!slot) return;
    for (auto& [name, counter] : slot->_loadedAssetBundle) {
        if (counter->Value()) counter->Value()->Unload(true);
    }
    slot.reset();
}

bool AssetBundleCache::Exist(std::string_view name) const {
    return _loadedAssetBundle.contains(std::string(name));
}

std::unique_ptr<AssetBundleReference> AssetBundleCache::GetSharedReference(std::string_view name) {
    auto it = _loadedAssetBundle.find(std::string(name));
    if (it == _loadedAssetBundle.end()) return nullptr;
    return std::make_unique<AssetBundleReference>(it->second);
}

int32_t AssetBundleCache::RetainCount(std::string_view name) const {
    auto it = _loadedAssetBundle.find(std::string(name));
    return it == _loadedAssetBundle.end() ? 0 : it->second->RetainCount();
}

void AssetBundleCache::Add(const std::string& name, AssetBundle bundle) {
    // A bundle refused here is not unloaded, which is why TakeLoad looks for a duplicate itself
    // before calling this.
    if (!bundle || Exist(name)) return;
    _loadedAssetBundle.emplace(name,
                               std::make_shared<SingleThreadRefCounter<AssetBundle>>(std::move(bundle)));
}

void AssetBundleCache::Remove(std::string_view name) {
    auto it = _loadedAssetBundle.find(std::string(name));
    if (it == _loadedAssetBundle.end()) return;
    if (it->second->Value()) it->second->Value()->Unload(true);
    _loadedAssetBundle.erase(it);
}

void AssetBundleCache::RemoveUnusedAssetBundle() {
    // The names are collected first because Remove erases from the map, which would invalidate the
    // iterator of a loop still running over it.
    std::vector<std::string> unused;
    for (const auto& [name, counter] : _loadedAssetBundle) {
        if (counter->RetainCount() == 1) unused.push_back(name);
    }
    for (const auto& name : unused) Remove(name);
}

std::shared_ptr<engine::bundle::BundleLoad> AssetBundleCache::StartLoad(const std::string& name, bool sync) {
    const auto* record = UserManager::Instance().AssetBundle->DownloadedAssets().get(name);
    // Covers both a name without an entry and an entry that holds a null record. Null means there
    // is nothing to load, and the callers then stop without a warning.
    if (!record || !*record) return nullptr;
    const auto key = (*record)->CachedAssetBundle();
    // Unlike a missing record, this gives back a load that already carries its failure, so
    // TakeLoad logs it like a failed read.
    if (!key) {
        return std::make_shared<engine::bundle::BundleLoad>(
            engine::bundle::BundleLoad::Outcome{engine::bundle::BundleResult::InvalidName, nullptr,
                                                "the record of bundle " + name + " names no version"});
    }
    if (sync) {
        return std::make_shared<engine::bundle::BundleLoad>(
            engine::bundle::BundleCache::Load(*key, (*record)->crc));
    }
    return engine::bundle::BundleCache::LoadAsync(*key, (*record)->crc);
}

void AssetBundleCache::TakeLoad(const std::string& name, const engine::bundle::BundleLoad::Outcome& outcome) {
    if (outcome.result != engine::bundle::BundleResult::Success) {
        engine::Log::Warning("bundle " + name + " did not load: " + outcome.error);
        return;
    }
    if (Exist(name)) {
        // Loaded meanwhile by a synchronous load: the copy read here goes.
        outcome.bundle->Unload(true);
        return;
    }
    Add(name, outcome.bundle);
}

// The name is taken by value because the coroutine still needs it after the wait, when the
// caller's string may be gone.
engine::Task<void> AssetBundleCache::LoadAssetBundle(std::string name) {
    if (Exist(name)) co_return;
    std::shared_ptr<engine::bundle::BundleLoad> load;
    if (auto it = _loading.find(name); it != _loading.end()) {
        load = it->second;
    } else {
        load = StartLoad(name, false);
        if (!load) co_return;
        _loading.emplace(name, load);
    }
    std::function<bool()> done = [load] { return load->IsDone(); };
    co_await engine::WaitUntil(std::move(done));
    // While this task waited, a synchronous load or another waiter may have taken the result, and
    // a newer read may stand under the same name. With two waiters on one read, the first to
    // resume erases the entry and stores the bundle, and the second finds nothing left to do.
    if (auto it = _loading.find(name); it != _loading.end() && it->second == load) {
        _loading.erase(it);
        TakeLoad(name, load->Result());
    }
}

bool AssetBundleCache::LoadAssetBundleSync(const std::string& name) {
    if (Exist(name)) return true;
    if (auto it = _loading.find(name); it != _loading.end()) {
        // An asynchronous load of it is under way: finish it here.
        std::shared_ptr<engine::bundle::BundleLoad> load = it->second;
        // Erased before the outcome is taken, so the task waiting on this read skips it when it
        // resumes, and after a failure the next call starts a new read.
        _loading.erase(it);
        TakeLoad(name, load->Wait());
        return Exist(name);
    }
    std::shared_ptr<engine::bundle::BundleLoad> load = StartLoad(name, true);
    if (!load) return false;
    TakeLoad(name, load->Wait());
    return Exist(name);
}

}  // namespace Nimbel
