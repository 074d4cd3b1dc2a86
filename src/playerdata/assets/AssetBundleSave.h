#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/codec/ArrayRecordFormatter.h"
#include "engine/codec/OrderedMap.h"
#include "net/messages/AccountMessages.h"
#include "playerdata/assets/AssetBundleInfo.h"
#include "playerdata/assets/AssetBundleManifestInfo.h"
#include "store/LocalData.h"

// The saved bundle state, "ab.pbs": the manifest of the version of each bundle that is completely in the
// device's cache, the current version of every bundle the server has listed so far, and the stamp of the
// list last taken from the server. It decides which bundles still need a download.
class AssetBundleSave {
public:
    using DownloadedMap = engine::OrderedMap<std::string, std::shared_ptr<const AssetBundleInfo>>;
    using ManifestMap = engine::OrderedMap<std::string, AssetBundleManifestInfo>;
    using ManifestList = std::vector<AssetBundleManifestInfo>;

    // Takes the bundle list of a login or registration reply; true when the caller should save. Each
    // listed bundle replaces the entry of its name, a bundle not listed stays, and a stamp of 0 keeps the
    // stored one. A file name that is not a safe bundle name and 32-digit version is skipped and logged.
    bool UpdateManifestFromApiResponse(const Tarka::Definition::Asset& asset);
    // Whether the listed version of a bundle is missing from the cache; level bundles count only when
    // asked for. Versions compare as 128-bit values, so the case of their digits does not matter.
    bool NeedDownloadAssetBundle(const AssetBundleManifestInfo& manifest, bool includeLevelData) const;
    bool NeedDownloadAssetBundle(bool includeLevelData) const;
    // What the download before the home scene fetches: every missing bundle but the level bundles.
    ManifestList GetAssetListNeedToDownload() const;
    // What one puzzle spot still needs: its background and level layout bundles, or, when those are
    // current, their missing dependencies. May name a bundle twice.
    ManifestList GetSpotAssetListNeedToDownload(std::int32_t backgroundId) const;
    // Records a finished download under the manifest's bundle name. Does not save.
    void AddDownloadedAssetBundle(const AssetBundleManifestInfo& manifest, AssetBundleInfo info);
    // The downloaded records of the named bundles and of everything they depend on, each once, in the
    // order they are first reached; names without a record are skipped, and a dependency cycle ends where
    // it comes back to a bundle already reached.
    std::vector<std::shared_ptr<const AssetBundleInfo>> CreateAssetBundleList(
        const std::vector<std::string>& names) const;
    // Writes the whole record to "ab.pbs"; a failure is logged and the old file stays.
    Nimbel::SaveStatus Save() const;
    // Stamp 0, saved: the next requests ask for the whole list.
    void ResetUpdatedAt();
    // Run right after the record is read or made: re-derives every manifest from its file name and drops,
    // with a log line, the entries that a damaged file holds as nil and those that fail the rule of the
    // server's list (a safe bundle name, a 32-digit version, filed under its own name).
    void Initialize();

    const DownloadedMap& DownloadedAssets() const { return _downloadedAssets; }
    std::int32_t UpdatedAt() const { return _updatedAt; }
    const ManifestMap& NewManifests() const { return _newmManifests; }

private:
    friend class AssetBundleSaveFormatter;

    DownloadedMap _downloadedAssets;
    std::int32_t _updatedAt = 0;
    ManifestMap _newmManifests;
};

// Saved form: [downloaded manifests by bundle name, stamp, listed manifests by bundle name]; a missing
// map reads as empty and a missing stamp as 0.
class AssetBundleSaveFormatter final : public engine::codec::ArrayRecordFormatter<AssetBundleSave> {
public:
    AssetBundleSaveFormatter();
};

// Bundle file name to size; known to the saved forms, used by nothing yet.
class AssetBundleSizeList {
public:
    engine::OrderedMap<std::string, std::int32_t> Data;
};

// Saved form: [map of file name to size].
class AssetBundleSizeListFormatter final : public engine::codec::ArrayRecordFormatter<AssetBundleSizeList> {
public:
    AssetBundleSizeListFormatter()
        : ArrayRecordFormatter({engine::codec::Field(&AssetBundleSizeList::Data)}) {}
};
