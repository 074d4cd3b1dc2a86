/*
 * Fetches manifests and bundles one at a time in coroutines and reports the course of a run
 * through subjects. GetDependency reads the manifests of the listed entries and gathers what else
 * must be downloaded, so Dependencies is complete only once that task has ended with true. Run
 * takes each entry through fetching its manifest, checking it against the entry, clearing old
 * cached versions, downloading and recording. Both coroutines share State with the downloader and
 * stop when either the caller's token or the downloader's own is cancelled.
 */
#include "assets/AssetBundleDownloader.h"

#include <nlohmann/json.hpp>

#include "app/dialogs/AsyncConfirm.h"
#include "assets/AssetDelivery.h"
#include "engine/bundle/BundleCache.h"
#include "engine/codec/CodecError.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/JsonDocument.h"
#include "engine/codec/Serializer.h"
#include "engine/platform/Log.h"
#include "engine/task/Awaitables.h"
#include "net/AppEnvironment.h"
#include "playerdata/UserManager.h"
#include "playerdata/assets/AssetBundleSave.h"

using engine::bundle::BundleResult;
using engine::http::HttpOutcome;

// Kept apart from the downloader and held by shared pointer, so a coroutine suspended when the
// downloader is destroyed still finds its subjects and token valid when it resumes.
struct AssetBundleDownloader::State {
    std::vector<AssetBundleManifestInfo> dependencies;
    engine::Subject<engine::Unit> onComplete;
    engine::Subject<AssetDownloadProgress> onUpdate;
    engine::Subject<engine::Unit> onFailedDownloadManifest;
    engine::Subject<engine::Unit> onFailedDownloadAssetBundle;
    // Cancelled when the downloader goes, so that a run never outlives its screen.
    engine::CancellationSource alive;
};

AssetBundleDownloader::AssetBundleDownloader() : _state(std::make_shared<State>()) {}

AssetBundleDownloader::~AssetBundleDownloader() {
    _state->alive.Cancel();
}

const std::vector<AssetBundleManifestInfo>& AssetBundleDownloader::Dependencies() const {
    return _state->dependencies;
}

engine::Observable<engine::Unit> AssetBundleDownloader::OnComplete() const {
    return _state->onComplete.AsObservable();
}

engine::Observable<AssetDownloadProgress> AssetBundleDownloader::OnUpdate() const {
    return _state->onUpdate.AsObservable();
}

engine::Observable<engine::Unit> AssetBundleDownloader::OnFailedDownloadManifest() const {
    return _state->onFailedDownloadManifest.AsObservable();
}

engine::Observable<engine::Unit> AssetBundleDownloader::OnFailedDownloadAssetBundle() const {
    return _state->onFailedDownloadAssetBundle.AsObservable();
}

AssetBundleDownloader::ReadManifestResult AssetBundleDownloader::ReadManifest(const std::string& json) {
    ReadManifestResult result;
    try {
        const nlohmann::ordered_json document = engine::codec::JsonDocument::Parse(json);
        // Set before the null check, so the JSON null comes back as readable without a record.
        // GetDependency relies on that pair to stop at once, whereas unreadable text counts as a
        // failure it may retry.
        result.readable = true;
        if (document.is_null()) return result;
        auto dependency = document.is_object() ? document.find("dependency") : document.end();
        // Taken from the raw JSON: an empty "dependency" array gives true, while a missing key or
        // a null value gives false.
        result.hasDependencyList = dependency != document.end() && dependency->is_array();
        auto info = std::make_shared<AssetBundleInfo>(engine::codec::Serializer::Deserialize<AssetBundleInfo>(
            engine::codec::JsonConverter::ToMessagePack(json)));
        if (!info->IsSafe()) {
            engine::Log::Warning("a bundle manifest whose name or version names no cache entry is refused");
            // A fresh result rather than the one being filled, whose readable flag is already
            // true; the same goes for the catch below.
            return ReadManifestResult{};
        }
        info->DropUnsafeDependencies();
        result.info = std::move(info);
    } catch (const engine::codec::CodecError&) {
        return ReadManifestResult{};
    }
    return result;
}

bool AssetBundleDownloader::IsManifestOf(const AssetBundleInfo& manifest,
                                         const AssetBundleManifestInfo& entry) {
    // The download clears the cached versions of the manifest's bundle and files the result under the
    // entry's name: a manifest of another bundle or version would wipe that bundle and misfile this one.
    const auto listed = engine::bundle::Hash128::Parse(entry.AssetHash);
    // The version is compared as a parsed value, not as text. An entry whose own version does not
    // parse matches nothing, because listed is tested first.
    if (manifest.name == entry.AssetBundleName && listed && manifest.Hash128() == listed) return true;
    engine::Log::Warning("the manifest listed as bundle " + entry.AssetBundleName +
                         " is of another bundle or version and is refused");
    return false;
}

engine::Task<std::shared_ptr<AssetBundleDownloader::SizeTable>> AssetBundleDownloader::GetAssetInfo() {
    const engine::http::HttpResponse response = co_await Nimbel::AssetDelivery::Get(
        Tarka::Network::AppEnvironment::Join(Tarka::Network::AppEnvironment::AssetRoot(), "asset_info.json"));
    if (response.outcome != HttpOutcome::Success) co_return nullptr;
    try {
        co_return engine::codec::Serializer::Deserialize<std::shared_ptr<SizeTable>>(
            engine::codec::JsonConverter::ToMessagePack(response.body));
    } catch (const engine::codec::CodecError&) {
        co_return nullptr;
    }
}

engine::Task<bool> AssetBundleDownloader::GetDependency(
    std::vector<AssetBundleManifestInfo> requiredManifests, engine::CancellationToken cancellationToken) {
    // After the first co_await the downloader may be gone, so from here on the coroutine works on
    // its own hold of the state and not on members.
    std::shared_ptr<State> state = _state;
    engine::CancellationSource linked =
        engine::CancellationSource::CreateLinked({cancellationToken, state->alive.Token()});
    const engine::CancellationToken token = linked.Token();
    // Drops the results of an earlier pass. A pass that ends with false leaves in the list what it
    // had found until then.
    state->dependencies.clear();
    // Held, so that a state replaced meanwhile (the cache cleared from the support menu) stays valid here.
    const std::shared_ptr<AssetBundleSave> save = UserManager::Instance().AssetBundle;
    std::size_t index = 0;
    int32_t errorCount = 0;
    while (index < requiredManifests.size()) {
        const engine::http::HttpResponse response =
            co_await Nimbel::AssetDelivery::Get(requiredManifests[index].URI(), token);
        // Checked before the outcome is read, so a fetch ended by cancellation is not counted as a
        // failure.
        token.ThrowIfCancellationRequested();
        bool failed = true;
        if (response.outcome == HttpOutcome::Success) {
            const ReadManifestResult manifest = ReadManifest(response.body);
            if (manifest.readable && !manifest.info) co_return false;
            if (manifest.readable) {
                // Only a manifest that reads moves the pass on; after any other failure the loop
                // fetches the same entry again. One that reads but has no dependency list moves on
                // too, yet still counts towards the failure limit.
                ++index;
                if (manifest.hasDependencyList) {
                    failed = false;
                    for (const std::string& name : manifest.info->dependency) {
                        const AssetBundleManifestInfo* entry = save->NewManifests().get(name);
                        // A dependency that the new manifests do not list is passed over without
                        // counting as a failure.
                        if (entry && save->NeedDownloadAssetBundle(*entry, true))
                            state->dependencies.push_back(*entry);
                    }
                }
            }
        }
        // Counted over the whole pass; the twelfth failure gives up.
        if (failed && errorCount++ > 10) co_return false;
    }
    co_return true;
}

void AssetBundleDownloader::StartDownlaod(std::vector<AssetBundleManifestInfo> requiredManifests,
                                          engine::CancellationToken cancellationToken) {
    // Run is static and gets the state, not the downloader, so the run does not depend on the
    // downloader's lifetime. Nobody awaits the task, so results go out through the subjects and
    // Run catches the cancellation itself.
    Run(_state, std::move(requiredManifests), std::move(cancellationToken)).Forget();
}

engine::Task<void> AssetBundleDownloader::Run(std::shared_ptr<State> state,
                                              std::vector<AssetBundleManifestInfo> entries,
                                              engine::CancellationToken cancellationToken) {
    engine::CancellationSource linked =
        engine::CancellationSource::CreateLinked({cancellationToken, state->alive.Token()});
    const engine::CancellationToken token = linked.Token();
    try {
        const std::shared_ptr<AssetBundleSave> save = UserManager::Instance().AssetBundle;
        AssetDownloadProgress progress;
        progress.TotalAsset = static_cast<int32_t>(entries.size());
        uint64_t downloadedBytes = 0;
        std::size_t index = 0;
        // The index moves on only after a success, which is how a retry works: leaving the switch
        // without raising it starts the same entry over, with its progress published as 0 again.
        while (index < entries.size()) {
            progress.CurrentIndex = static_cast<int32_t>(index);
            progress.ProgressOfCurrent = 0;
            state->onUpdate.OnNext(progress);

            const engine::http::HttpResponse response =
                co_await Nimbel::AssetDelivery::Get(entries[index].URI(), token);
            token.ThrowIfCancellationRequested();
            const ReadManifestResult read =
                response.outcome == HttpOutcome::Success ? ReadManifest(response.body) : ReadManifestResult{};
            // A failed fetch, unreadable text, a null record and a mismatch all end the run here,
            // with no retry. This has to come before the removal below, which deletes by the
            // manifest's name.
            if (!read.info || !IsManifestOf(*read.info, entries[index])) {
                state->onFailedDownloadManifest.OnNext(engine::Unit{});
                co_return;
            }
            const AssetBundleInfo& manifest = *read.info;

            // The name and version can be dereferenced from here on because IsManifestOf has just
            // matched them to the entry's.
            engine::bundle::BundleCache::RemoveAllVersions(*manifest.name);
            auto download = Nimbel::AssetDelivery::DownloadBundle(
                manifest.Uri(), *manifest.CachedAssetBundle(), manifest.crc, token);
            while (!download->IsDone()) {
                co_await engine::NextFrame(token);
                // The download may have finished during the frame just waited for. Leaving here
                // avoids publishing its last progress as a partial one; the success case publishes
                // 1 itself.
                if (download->IsDone()) break;
                if (download->Progress() != progress.ProgressOfCurrent) {
                    progress.ProgressOfCurrent = download->Progress();
                    state->onUpdate.OnNext(progress);
                }
            }
            // Raised before the result is looked at, so a cancelled run cannot reach the cases
            // that publish a failure.
            token.ThrowIfCancellationRequested();

            switch (download->Result()) {
                case BundleResult::Success:
                    downloadedBytes += download->DownloadedBytes();
                    // Recorded only once the bundle is in the device cache, so the saved state
                    // does not name a version still being fetched.
                    save->AddDownloadedAssetBundle(entries[index], manifest);
                    // The count runs since the last write, not for the whole run. After bundles of
                    // 2,000,000 and 1,500,000 bytes it stands at 3,500,000, past 3,145,728, so the
                    // state is written and the count starts again at 0. A count exactly at the
                    // threshold does not write.
                    if (downloadedBytes > SaveThreashold) {
                        (void)save->Save();
                        downloadedBytes = 0;
                    }
                    progress.ProgressOfCurrent = 1;
                    state->onUpdate.OnNext(progress);
                    ++index;
                    break;
                case BundleResult::Cancelled:
                    co_return;
                case BundleResult::ConnectionError: {
                    engine::Log::Warning("bundle " + *manifest.name + ": " + download->Error());
                    // The captions are the literal words, not text keys.
                    const UIDialogResult answer = co_await AsyncConfirm::ShowAsync("", "ok", "cancel");
                    // The run may have been cancelled while the dialog was open; without this
                    // check, an answer other than Ok would then publish a failure.
                    token.ThrowIfCancellationRequested();
                    if (answer != UIDialogResult::Ok) {
                        state->onFailedDownloadAssetBundle.OnNext(engine::Unit{});
                        co_return;
                    }
                    // The same entry again: its manifest is fetched and its cached versions removed anew.
                    break;
                }
                // Any other result ends the run without asking the player, since only a lost
                // connection is offered a retry.
                default:
                    engine::Log::Warning("bundle " + *manifest.name + ": " + download->Error());
                    state->onFailedDownloadAssetBundle.OnNext(engine::Unit{});
                    co_return;
            }
        }
        (void)save->Save();
        // Published after the final write, so observers find the saved state already handled. An
        // empty list skips the loop and arrives here directly, completing without any progress
        // update.
        state->onComplete.OnNext(engine::Unit{});
    } catch (const engine::OperationCanceledException&) {
        // A cancelled run publishes nothing.
    }
}
