#include "playerdata/assets/AssetBundleSave.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "engine/bundle/Hash128.h"
#include "engine/platform/Log.h"
#include "playerdata/assets/AssetBundleName.h"
#include "store/SaveName.h"

using engine::codec::Field;

namespace {

// Versions are 128-bit values, whatever case their digits were written in; a text that is no version
// matches only itself.
bool SameVersion(const std::string& a, const std::string& b) {
    const auto first = engine::bundle::Hash128::Parse(a);
    const auto second = engine::bundle::Hash128::Parse(b);
    if (first && second) return *first == *second;
    return a == b;
}

void LogDropped(std::size_t count, const char* what) {
    if (count == 0) return;
    engine::Log::Warning("AssetBundleSave: " + std::to_string(count) + " saved " + what +
                         " that name no bundle version are dropped");
}

}  // namespace

bool AssetBundleSave::UpdateManifestFromApiResponse(const Tarka::Definition::Asset& asset) {
    const std::vector<std::string> none;
    const std::vector<std::string>& values = asset.values ? *asset.values : none;
    if (values.empty() && asset.updated_at == _updatedAt) return false;
    for (const std::string& fileName : values) {
        AssetBundleManifestInfo manifest(fileName);
        // The names become addresses and cache paths.
        if (!manifest.IsSafe()) {
            engine::Log::Warning(
                "AssetBundleSave: a listed file name that names no bundle version is skipped");
            continue;
        }
        // A listed bundle moves to the end as the newest.
        std::string key = manifest.AssetBundleName;
        _newmManifests.insert_or_move_to_back(key, std::move(manifest));
    }
    if (asset.updated_at != 0) _updatedAt = asset.updated_at;
    return true;
}

bool AssetBundleSave::NeedDownloadAssetBundle(const AssetBundleManifestInfo& manifest,
                                              bool includeLevelData) const {
    if (!includeLevelData && manifest.IsLevelAsset()) return false;
    const auto* downloaded = _downloadedAssets.get(manifest.AssetBundleName);
    if (!downloaded) return true;
    return !(*downloaded)->asset_hash || !SameVersion(*(*downloaded)->asset_hash, manifest.AssetHash);
}

bool AssetBundleSave::NeedDownloadAssetBundle(bool includeLevelData) const {
    return std::ranges::any_of(_newmManifests, [&](const auto& entry) {
        return NeedDownloadAssetBundle(entry.second, includeLevelData);
    });
}

AssetBundleSave::ManifestList AssetBundleSave::GetAssetListNeedToDownload() const {
    ManifestList list;
    for (const auto& [name, manifest] : _newmManifests) {
        if (NeedDownloadAssetBundle(manifest, false)) list.push_back(manifest);
    }
    return list;
}

AssetBundleSave::ManifestList AssetBundleSave::GetSpotAssetListNeedToDownload(
    std::int32_t backgroundId) const {
    ManifestList list;
    auto addWhenMissing = [&](const std::string& name) {
        const AssetBundleManifestInfo* manifest = _newmManifests.get(name);
        if (!manifest || !NeedDownloadAssetBundle(*manifest, true)) return false;
        list.push_back(*manifest);
        return true;
    };
    for (const std::string& name : {Nimbel::AssetBundleName::GetPuzzleBackground(backgroundId),
                                    Nimbel::AssetBundleName::GetPuzzleLevel(backgroundId)}) {
        if (addWhenMissing(name)) continue;
        // The bundle itself is current (or unknown): only what it depends on may be missing.
        if (const auto* downloaded = _downloadedAssets.get(name)) {
            for (const std::string& dependency : (*downloaded)->dependency) addWhenMissing(dependency);
        }
    }
    return list;
}

void AssetBundleSave::AddDownloadedAssetBundle(const AssetBundleManifestInfo& manifest,
                                               AssetBundleInfo info) {
    _downloadedAssets.insert_or_assign(manifest.AssetBundleName,
                                       std::make_shared<const AssetBundleInfo>(std::move(info)));
}

std::vector<std::shared_ptr<const AssetBundleInfo>> AssetBundleSave::CreateAssetBundleList(
    const std::vector<std::string>& names) const {
    std::vector<std::shared_ptr<const AssetBundleInfo>> list;
    std::unordered_set<std::string> reached;
    // Depth first, each bundle before what it depends on. The saved state decides how deep the chains
    // go, so the walk keeps its own stack: one frame per list of names under way, at the next name to
    // take. The records stay alive in the map while the walk runs.
    struct Frame {
        const std::vector<std::string>* group;
        std::size_t next;
    };
    std::vector<Frame> stack{{&names, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.group->size()) {
            stack.pop_back();
            continue;
        }
        const std::string& name = (*frame.group)[frame.next++];
        const auto* downloaded = _downloadedAssets.get(name);
        // A bundle reached before has already added itself and everything below it.
        if (!downloaded || !reached.insert(name).second) continue;
        list.push_back(*downloaded);
        stack.push_back({&(*downloaded)->dependency, 0});
    }
    return list;
}

Nimbel::SaveStatus AssetBundleSave::Save() const {
    Nimbel::SaveStatus status = Nimbel::LocalData::Save(*this, SaveName::AssetBundle);
    if (!status) engine::Log::Warning("AssetBundleSave: " + status.detail);
    return status;
}

void AssetBundleSave::ResetUpdatedAt() {
    _updatedAt = 0;
    (void)Save();
}

void AssetBundleSave::Initialize() {
    // The saved names become addresses and cache paths as the server's list does, so they pass the same
    // rule: an entry filed under another name than its own, or that names no bundle version, is dropped.
    std::size_t droppedRecords = 0;
    DownloadedMap downloaded;
    for (const auto& [name, info] : _downloadedAssets) {
        if (!info) continue;
        if (!info->IsSafe() || *info->name != name) {
            ++droppedRecords;
            continue;
        }
        const bool unsafeDependency = std::ranges::any_of(info->dependency, [](const std::string& entry) {
            return !engine::bundle::IsSafeBundleName(entry);
        });
        if (unsafeDependency) {
            auto kept = std::make_shared<AssetBundleInfo>(*info);
            kept->DropUnsafeDependencies();
            downloaded.insert_or_assign(name, std::move(kept));
        } else {
            downloaded.insert_or_assign(name, info);
        }
    }
    _downloadedAssets = std::move(downloaded);
    std::size_t droppedManifests = 0;
    ManifestMap manifests;
    for (const auto& [name, manifest] : _newmManifests) {
        if (manifest.FileName.empty()) continue;
        AssetBundleManifestInfo parsed = manifest;
        parsed.OnInitialize();
        if (!parsed.IsSafe() || parsed.AssetBundleName != name) {
            ++droppedManifests;
            continue;
        }
        manifests.insert_or_assign(name, std::move(parsed));
    }
    _newmManifests = std::move(manifests);
    LogDropped(droppedRecords, "downloaded records");
    LogDropped(droppedManifests, "listed bundles");
}

AssetBundleSaveFormatter::AssetBundleSaveFormatter()
    : ArrayRecordFormatter({Field(&AssetBundleSave::_downloadedAssets), Field(&AssetBundleSave::_updatedAt),
                            Field(&AssetBundleSave::_newmManifests)}) {}
