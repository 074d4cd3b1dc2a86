#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/screen/BaseModel.h"
#include "assets/AssetBundleDownloader.h"
#include "assets/AssetDownloadProgress.h"
#include "engine/rx/Observable.h"
#include "engine/task/Task.h"
#include "playerdata/assets/AssetBundleManifestInfo.h"

// The download screen's state and flow: the size table, the dependency pass when asked, the player's
// consent to the size, then the downloader's run, whose progress and end it forwards. A refusal returns
// to the title at once; any failure shows the failure message and then returns to the title. Set the
// list and the flag before Init. Destroying the model ends its flow and run with nothing published.
class AssetDownloadModel : public BaseModel {
public:
    AssetDownloadModel();
    ~AssetDownloadModel() override;
    AssetDownloadModel(const AssetDownloadModel&) = delete;
    AssetDownloadModel& operator=(const AssetDownloadModel&) = delete;

    // What to download; the dependency pass appends to it. Held by the flow, which may outlast a call.
    std::vector<AssetBundleManifestInfo>& DownloadingManifests();
    // Whether the dependency pass runs before the size question.
    bool CheckAssetDependency() const;
    void SetCheckAssetDependency(bool check);

    // Wires the downloader, builds the tips of the player's level, starts the download flow without
    // waiting for it, then publishes OnInit and the first tip. Once per model.
    void Init() override;
    // One tip forward (true) or back (false), wrapping around at both ends.
    void ChangeTips(bool next);

    engine::Observable<engine::Unit> OnInit() const;
    engine::Observable<AssetDownloadProgress> OnUpdateProgress() const;
    engine::Observable<std::string> OnChangeTips() const;
    engine::Observable<engine::Unit> OnCompleteDownload() const;

    const std::vector<std::string>& Tips() const { return _tipsList; }

    // The download's size in MiB: the single-precision sum of the size table's entry for each listed
    // version (a version missing from the table adds nothing), times 2^-20.
    static float DownloadSize(const std::vector<AssetBundleManifestInfo>& manifests,
                              const AssetBundleDownloader::SizeTable& sizes);
    // The size question's body: the text of "ui_asset_confirm_body" with its "size" shown to two decimals.
    static std::string ConfirmBody(float sizeInMiB);
    // The tip texts ("tips_{id}") of the first player level row of `level`; none without a row.
    static std::vector<std::string> BuildTips(int32_t level);
    // The tip index after one step; the index wraps around in both directions. `count` is at least 1.
    static int32_t StepTipIndex(int32_t index, int32_t count, bool next);

private:
    struct State;

    static engine::Task<void> DownloadAssetBundle(std::shared_ptr<State> state);
    static void OnFailedToDownload(State& state);

    std::shared_ptr<State> _state;
    std::vector<std::string> _tipsList;
    int32_t _tipsIdx = 0;
};
