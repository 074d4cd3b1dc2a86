#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleLimits.h"
#include "engine/bundle/BundleResult.h"
#include "engine/bundle/Hash128.h"

namespace engine::bundle {

// A bundle load from the device cache, done off the main thread: reading the file, checking its
// checksum, decoding its pictures. Poll `IsDone` once a frame (a task awaits it with WaitUntil).
class BundleLoad {
public:
    struct Outcome {
        BundleResult result = BundleResult::Pending;
        std::shared_ptr<AssetBundle> bundle;
        std::string error;
    };

    // Already finished: an invalid name, say.
    explicit BundleLoad(Outcome finished) : _outcome(std::move(finished)) {}
    explicit BundleLoad(std::future<Outcome> work) : _work(std::move(work)) {}

    bool IsDone();
    // Waits on the spot for the work to finish; for loads that must finish within the frame.
    const Outcome& Wait();
    // What the load gave; Pending until IsDone.
    const Outcome& Result() const { return _outcome; }

private:
    std::future<Outcome> _work;
    Outcome _outcome;
};

// The device's versioned bundle cache: one file per bundle name and version under the folder "bundles"
// of the persistent data folder ("bundles/<name>/<32 hex digits>"). A version is stored only after its
// bytes have the manifest's checksum and read as a bundle of that name within the limits in force
// (BundleLimits), through a temporary file that is
// flushed and then renamed over the entry, so a cut-off write never leaves a half file under a version's
// name. Loads check the checksum again. Names and versions must be safe cache names (IsSafeBundleName);
// others are refused. Main thread only (the work itself runs on worker threads).
class BundleCache {
public:
    static constexpr std::string_view Folder = "bundles";

    static bool IsCached(const CachedBundle& key);
    // The versions of a name that are cached, in no particular order.
    static std::vector<Hash128> CachedVersions(std::string_view name);

    // Checks and stores the bytes as that version, on the calling thread. Success, CrcMismatch,
    // DataProcessingError, WriteError or InvalidName; nothing is written unless the checks pass.
    static BundleResult Store(const CachedBundle& key, uint32_t crc, std::span<const uint8_t> bytes,
                              std::string* error = nullptr);
    // The same on a worker thread; the future holds the result and the reason of a failure.
    static std::future<std::pair<BundleResult, std::string>> StoreAsync(const CachedBundle& key, uint32_t crc,
                                                                        std::vector<uint8_t> bytes);
    // The same over bytes that `owner` keeps alive until the work is done (a reply's body, not copied).
    static std::future<std::pair<BundleResult, std::string>> StoreAsync(const CachedBundle& key, uint32_t crc,
                                                                        std::shared_ptr<const void> owner,
                                                                        std::span<const uint8_t> bytes);

    // Loads the version from the cache, checking its checksum. NotCached when it is not there; a file
    // over the limits' file cap is refused unread, as DataProcessingError.
    static std::shared_ptr<BundleLoad> LoadAsync(const CachedBundle& key, uint32_t crc);
    static BundleLoad::Outcome Load(const CachedBundle& key, uint32_t crc);

    // Removes every cached version of the name; true when nothing of it is left.
    static bool RemoveAllVersions(std::string_view name);
    // Removes every cached bundle; true when the cache is empty afterwards.
    static bool Clear();

    // The file of a version; none without a persistent folder or for an unsafe name.
    static std::optional<std::filesystem::path> PathOf(const CachedBundle& key);
};

}  // namespace engine::bundle
