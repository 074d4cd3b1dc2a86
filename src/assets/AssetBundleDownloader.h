#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetDownloadProgress.h"
#include "engine/codec/OrderedMap.h"
#include "engine/core/CancellationToken.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "playerdata/assets/AssetBundleInfo.h"
#include "playerdata/assets/AssetBundleManifestInfo.h"

// Fetches what the download screen asks for from the delivery network: the size table, the dependencies
// of the bundles about to be downloaded, and the bundles themselves, strictly one after another, into the
// device's bundle cache. Each finished bundle is recorded in the saved bundle state, which is written
// once more than SaveThreashold bytes have arrived since the last write and once at the end. The outcome
// of a run arrives on the subjects. One instance per download screen; main thread only. Destroying it
// ends a run at its next step with nothing published.
class AssetBundleDownloader {
public:
    using SizeTable = engine::OrderedMap<std::string, int32_t>;

    // Bytes downloaded since the last write of the saved state past which it is written again.
    static constexpr uint64_t SaveThreashold = 3145728;

    AssetBundleDownloader();
    ~AssetBundleDownloader();
    AssetBundleDownloader(const AssetBundleDownloader&) = delete;
    AssetBundleDownloader& operator=(const AssetBundleDownloader&) = delete;

    // The size of each bundle file by version, from "asset_info.json"; null when it cannot be fetched or
    // read. Not cancellable.
    engine::Task<std::shared_ptr<SizeTable>> GetAssetInfo();
    // Fills Dependencies with the dependencies of the listed entries that still need a download (level
    // bundles included, repeats kept). False when a manifest's JSON is null, or at the twelfth failure of
    // the pass; a failed fetch is tried again for the same entry. Cancellation ends the task as cancelled.
    engine::Task<bool> GetDependency(std::vector<AssetBundleManifestInfo> requiredManifests,
                                     engine::CancellationToken cancellationToken);
    // Starts the download of the entries in list order and returns at once: any number of OnUpdate, then
    // exactly one of OnComplete, OnFailedDownloadManifest or OnFailedDownloadAssetBundle, or nothing when
    // the run is cancelled. A lost connection asks the player whether to try that bundle again; a file
    // over the cap is no lost connection. A manifest of another bundle or version than its entry fails
    // the run before anything is removed or stored.
    void StartDownlaod(std::vector<AssetBundleManifestInfo> requiredManifests,
                       engine::CancellationToken cancellationToken);

    const std::vector<AssetBundleManifestInfo>& Dependencies() const;
    engine::Observable<engine::Unit> OnComplete() const;
    engine::Observable<AssetDownloadProgress> OnUpdate() const;
    engine::Observable<engine::Unit> OnFailedDownloadManifest() const;
    engine::Observable<engine::Unit> OnFailedDownloadAssetBundle() const;

    // A manifest as the delivery network sends it: JSON read with the saved state's record reader. None
    // for a text that does not read; a null record for the JSON null; a record whose name or version could
    // not name an address or a cache entry is refused as unreadable, and dependency names that could not
    // are dropped. `hasDependencyList` tells whether the text carried a "dependency" list.
    struct ReadManifestResult {
        bool readable = false;
        std::shared_ptr<AssetBundleInfo> info;
        bool hasDependencyList = false;
    };
    static ReadManifestResult ReadManifest(const std::string& json);
    // Whether a downloaded manifest is of the list entry it was fetched for: its name and version (as a
    // 128-bit value) are the entry's. One that is not is a failed manifest of that entry (logged).
    static bool IsManifestOf(const AssetBundleInfo& manifest, const AssetBundleManifestInfo& entry);

private:
    struct State;

    static engine::Task<void> Run(std::shared_ptr<State> state, std::vector<AssetBundleManifestInfo> entries,
                                  engine::CancellationToken token);

    std::shared_ptr<State> _state;
};
