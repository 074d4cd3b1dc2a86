/*
 * Carries one download from the size table to the downloader's run, and passes what the downloader
 * reports on to the screen. Init wires the downloader's streams, starts the flow as a coroutine
 * and then publishes the first tip. The coroutine and the model share one State through a shared
 * pointer, so an await can end after the model is gone; the cancellation token, checked after the
 * awaits, tells the coroutine to stop. Failures from the flow and from the downloader's streams
 * meet in one function, which acts on the first of them.
 */
#include "assets/AssetDownloadModel.h"

#include "app/dialogs/AsyncConfirm.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "engine/core/CancellationToken.h"
#include "engine/platform/Log.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Subject.h"
#include "masterdata/MasterData.h"
#include "net/ClientHooks.h"
#include "playerdata/UserManager.h"

// What the flow needs after an await: the model may be gone by then, and its cancelled token says so.
struct AssetDownloadModel::State {
    // The dependency pass works on this list across an await and the size is summed from it, so it
    // must stay as it is from outside once Init has run.
    std::vector<AssetBundleManifestInfo> downloadingManifests;
    bool checkAssetDependency = false;
    AssetBundleDownloader downloader;
    engine::CancellationSource cancellation;
    // Set by the first failure, so that a second report neither shows another message nor changes
    // scene again.
    bool failed = false;
    engine::Subject<engine::Unit> onInit;
    engine::Subject<AssetDownloadProgress> onUpdateProgress;
    engine::Subject<std::string> onChangeTips;
    engine::Subject<engine::Unit> onCompleteDownload;
    // Last, so that the downloader's streams let go of this state first.
    engine::CompositeDisposable subscriptions;
};

AssetDownloadModel::AssetDownloadModel() : _state(std::make_shared<State>()) {}

// The flow may still hold the state, so letting go of the pointer would not stop it. Cancel ends
// the flow and the run; Dispose then cuts the forwarding.
AssetDownloadModel::~AssetDownloadModel() {
    _state->cancellation.Cancel();
    _state->subscriptions.Dispose();
}

std::vector<AssetBundleManifestInfo>& AssetDownloadModel::DownloadingManifests() {
    return _state->downloadingManifests;
}

bool AssetDownloadModel::CheckAssetDependency() const {
    return _state->checkAssetDependency;
}

void AssetDownloadModel::SetCheckAssetDependency(bool check) {
    _state->checkAssetDependency = check;
}

engine::Observable<engine::Unit> AssetDownloadModel::OnInit() const {
    return _state->onInit.AsObservable();
}

engine::Observable<AssetDownloadProgress> AssetDownloadModel::OnUpdateProgress() const {
    return _state->onUpdateProgress.AsObservable();
}

engine::Observable<std::string> AssetDownloadModel::OnChangeTips() const {
    return _state->onChangeTips.AsObservable();
}

engine::Observable<engine::Unit> AssetDownloadModel::OnCompleteDownload() const {
    return _state->onCompleteDownload.AsObservable();
}

void AssetDownloadModel::Init() {
    // The callbacks take a plain pointer because the state owns the subscriptions: a shared
    // pointer in them would keep the state alive through itself.
    State* state = _state.get();
    AssetBundleDownloader& downloader = state->downloader;
    state->subscriptions.Add(downloader.OnComplete().Subscribe(
        [state](engine::Unit) { state->onCompleteDownload.OnNext(engine::Unit{}); }));
    state->subscriptions.Add(downloader.OnUpdate().Subscribe(
        [state](const AssetDownloadProgress& progress) { state->onUpdateProgress.OnNext(progress); }));
    state->subscriptions.Add(downloader.OnFailedDownloadManifest().Subscribe(
        [state](engine::Unit) { OnFailedToDownload(*state); }));
    state->subscriptions.Add(downloader.OnFailedDownloadAssetBundle().Subscribe(
        [state](engine::Unit) { OnFailedToDownload(*state); }));

    const std::shared_ptr<UserSave> user = UserManager::Instance().User;
    // Without a user or a profile the level is 0; the tips stay empty if the table has no such
    // row.
    _tipsList = BuildTips(user && user->Profile ? user->Profile->Level : 0);

    // Started after the streams are wired, so that no progress or failure goes unheard. The flow
    // gets its own share of the state.
    DownloadAssetBundle(_state).Forget();

    // Goes out before the first tip, so that listeners set up their display first. The stream
    // completes because Init runs once.
    state->onInit.OnNext(engine::Unit{});
    state->onInit.OnCompleted();
    // Without tips the window shows none; the download goes on all the same.
    if (!_tipsList.empty()) state->onChangeTips.OnNext(_tipsList[static_cast<std::size_t>(_tipsIdx)]);
}

void AssetDownloadModel::ChangeTips(bool next) {
    if (_tipsList.empty()) return;
    _tipsIdx = StepTipIndex(_tipsIdx, static_cast<int32_t>(_tipsList.size()), next);
    _state->onChangeTips.OnNext(_tipsList[static_cast<std::size_t>(_tipsIdx)]);
}

engine::Task<void> AssetDownloadModel::DownloadAssetBundle(std::shared_ptr<State> state) {
    const engine::CancellationToken token = state->cancellation.Token();
    try {
        const std::shared_ptr<AssetBundleDownloader::SizeTable> sizes =
            co_await state->downloader.GetAssetInfo();
        // Looked at before the result: a cancelled flow must leave quietly and not be taken for a
        // failure.
        if (token.IsCancellationRequested()) co_return;
        if (!sizes) {
            OnFailedToDownload(*state);
            co_return;
        }
        if (state->checkAssetDependency) {
            const bool found = co_await state->downloader.GetDependency(state->downloadingManifests, token);
            if (token.IsCancellationRequested()) co_return;
            if (!found) {
                OnFailedToDownload(*state);
                co_return;
            }
            // Kept as they come: a bundle listed twice is downloaded twice.
            const auto& dependencies = state->downloader.Dependencies();
            // Appended before the size is summed, so the player is asked about the dependencies
            // too.
            state->downloadingManifests.insert(state->downloadingManifests.end(), dependencies.begin(),
                                               dependencies.end());
        }

        const float size = DownloadSize(state->downloadingManifests, *sizes);
        // Asked even for nothing to download, so the player always sees what the download costs.
        const UIDialogResult answer =
            co_await AsyncConfirm::ShowAsync(ConfirmBody(size), TextManager::Get("ui_asset_confirm_ok"),
                                             TextManager::Get("ui_asset_confirm_cancel"));
        if (token.IsCancellationRequested()) co_return;
        // Whatever is not Ok counts as a refusal, which goes to the title without a failure
        // message.
        if (answer != UIDialogResult::Ok) {
            Tarka::Network::ClientHooks::TransitionToTitle();
            co_return;
        }
        // The flow ends here; progress, completion and later failures arrive through the streams
        // wired in Init.
        state->downloader.StartDownlaod(state->downloadingManifests, token);
    } catch (const engine::OperationCanceledException&) {
        // The model went, or the question was cleared away with the stack: nothing more to do.
    }
}

void AssetDownloadModel::OnFailedToDownload(State& state) {
    if (state.failed) return;
    // Marked before Cancel, so a failure reported in answer to the cancel returns at the check
    // above.
    state.failed = true;
    state.cancellation.Cancel();
    if (!Nimbel::UI::GlobalCanvas::Instance()) {
        engine::Log::Warning("the asset download failed with no canvas to say so");
        Tarka::Network::ClientHooks::TransitionToTitle();
        return;
    }
    // The callback ignores which button was pressed and captures nothing, so it still works when
    // the model has gone.
    Nimbel::UI::GlobalCanvas::ShowMessage(
        Word::GetDialogText("ui_asset_error", "ui_ok", "ui_cancel"),
        [](UIDialogResult) { Tarka::Network::ClientHooks::TransitionToTitle(); },
        Nimbel::UI::GlobalCanvas::PopupType::Normal);
}

float AssetDownloadModel::DownloadSize(const std::vector<AssetBundleManifestInfo>& manifests,
                                       const AssetBundleDownloader::SizeTable& sizes) {
    float sum = 0;
    for (const AssetBundleManifestInfo& manifest : manifests) {
        // A hash missing from the table gives a null pointer and is passed over. Entries of
        // 1048576 and 524288 bytes sum to 1572864, which the factor below turns into 1.5.
        if (const int32_t* size = sizes.get(manifest.AssetHash)) sum += static_cast<float>(*size);
    }
    return sum * (1.0f / 1048576.0f);
}

std::string AssetDownloadModel::ConfirmBody(float sizeInMiB) {
    return TextManager::ReplaceWithKey("ui_asset_confirm_body", "size", sizeInMiB, 2);
}

std::vector<std::string> AssetDownloadModel::BuildTips(int32_t level) {
    std::vector<std::string> tips;
    const auto row = Tarka::Setting::MasterData::GetPlayerLevelMaster(level);
    if (!row) return tips;
    // Keeps the order of the row's ids, which is the order the player steps through.
    for (const int32_t id : row->tips_ids) tips.push_back(TextManager::Get("tips_" + std::to_string(id)));
    return tips;
}

int32_t AssetDownloadModel::StepTipIndex(int32_t index, int32_t count, bool next) {
    index += next ? 1 : -1;
    // The count is added because % keeps the sign of a negative left side. With three tips, back
    // from 0 gives (3 - 1) % 3 = 2, and forward from 2 gives (3 + 3) % 3 = 0.
    return (count + index) % count;
}
