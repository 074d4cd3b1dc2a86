#include "playerdata/assets/AssetBundleSave.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "engine/platform/Log.h"
#include "playerdata/assets/AssetBundleName.h"
#include "store/SaveName.h"

using engine::codec::Field;

bool AssetBundleSave::UpdateManifestFromApiResponse(const Tarka::Definition::Asset& asset) {
    const std::vector<std::string> none;
    const std::vector<std::string>& values = asset.values ? *asset.values : none;
    if (values.empty() && asset.updated_at == _updatedAt) return false;
    for (const std::string& fileName : values) {
        AssetBundleManifestInfo manifest(fileName);
        // Removed first, so that a listed bundle moves to the end as the newest.
        _newmManifests.erase(manifest.AssetBundleName);
        std::string key = manifest.AssetBundleName;
        _newmManifests.insert_or_assign(key, std::move(manifest));
    }
    if (asset.updated_at != 0) _updatedAt = asset.updated_at;
    return true;
}

bool AssetBundleSave::NeedDownloadAssetBundle(const AssetBundleManifestInfo& manifest,
                                              bool includeLevelData) const {
    if (!includeLevelData && manifest.IsLevelAsset()) return false;
    const auto* downloaded = _downloadedAssets.get(manifest.AssetBundleName);
    if (!downloaded) return true;
    return !(*downloaded)->asset_hash || *(*downloaded)->asset_hash != manifest.AssetHash;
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
    // A bundle reached before has already added itself and everything below it.
    auto expand = [&](auto& self, const std::vector<std::string>& group) -> void {
        for (const std::string& name : group) {
            const auto* downloaded = _downloadedAssets.get(name);
            if (!downloaded || !reached.insert(name).second) continue;
            list.push_back(*downloaded);
            self(self, (*downloaded)->dependency);
        }
    };
    expand(expand, names);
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
    DownloadedMap downloaded;
    for (const auto& [name, info] : _downloadedAssets) {
        if (info) downloaded.insert_or_assign(name, info);
    }
    _downloadedAssets = std::move(downloaded);
    ManifestMap manifests;
    for (const auto& [name, manifest] : _newmManifests) {
        if (manifest.FileName.empty()) continue;
        AssetBundleManifestInfo parsed = manifest;
        parsed.OnInitialize();
        manifests.insert_or_assign(name, std::move(parsed));
    }
    _newmManifests = std::move(manifests);
}

AssetBundleSaveFormatter::AssetBundleSaveFormatter()
    : ArrayRecordFormatter({Field(&AssetBundleSave::_downloadedAssets), Field(&AssetBundleSave::_updatedAt),
                            Field(&AssetBundleSave::_newmManifests)}) {}
