/*
 * Keeps bundles on disk, one file per version in a folder per bundle name, and loads them back as
 * AssetBundles. Storing and loading both pass through Check, so bytes that would not load are not
 * written and a damaged file is reported instead of used. A store writes a temporary file and
 * renames it over the target, so the target is replaced in one step. The async calls resolve the
 * path and copy the limits on the calling thread, then run the same StoreAt or LoadAt on another.
 * Failures these functions foresee come back as a BundleResult with a message.
 */
#include "engine/bundle/BundleCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/bundle/BundleFile.h"
#include "engine/bundle/Crc32.h"
#include "engine/platform/PersistentData.h"

namespace engine::bundle {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> CacheFolder() {
    return PersistentData::FullPath(BundleCache::Folder);
}

// The name becomes part of a path, so it must pass IsSafeBundleName before it is joined. Every
// path in this code that contains a bundle name starts here.
std::optional<fs::path> NameFolder(std::string_view name) {
    if (!IsSafeBundleName(name)) return std::nullopt;
    auto folder = CacheFolder();
    if (!folder) return std::nullopt;
    return *folder / std::string(name);
}

// The error number is a parameter because cleanup calls between the failure and this message can
// overwrite errno. The message carries the file name without its folders.
std::string Errno(std::string_view what, const fs::path& path, int error) {
    return std::string(what) + " " + path.filename().string() + ": " + std::strerror(error);
}

// Checks the bytes as the version they claim to be: the checksum first, then the whole bundle.
std::pair<BundleResult, std::string> Check(const CachedBundle& key, uint32_t crc,
                                           std::span<const uint8_t> bytes, const BundleLimits& limits,
                                           std::shared_ptr<AssetBundle>* loaded) {
    // The checksum comes before decoding so that damaged bytes get a result of their own:
    // CrcMismatch means the bytes differ from those expected, DataProcessingError that they match
    // but hold no usable bundle.
    const uint32_t actual = Crc32(bytes);
    if (actual != crc) {
        return {BundleResult::CrcMismatch,
                "bundle " + key.name + " has CRC " + std::to_string(actual) + ", not " + std::to_string(crc)};
    }
    try {
        BundleContents contents = BundleFile::Decode(bytes, limits);
        // A matching checksum does not tell which bundle the bytes hold. Without this test one
        // bundle could be stored and served under another's name.
        if (contents.name != key.name) {
            return {BundleResult::DataProcessingError,
                    "the bytes hold bundle " + contents.name + ", not " + key.name};
        }
        // Built even when the caller passes no `loaded`: for a store the parse is itself the
        // check, and the bundle is then dropped.
        std::shared_ptr<AssetBundle> bundle = AssetBundle::FromContents(std::move(contents), limits);
        if (loaded) *loaded = std::move(bundle);
    } catch (const BundleFormatError& error) {
        // Other exceptions, such as std::bad_alloc, pass through; in the async calls they come out
        // of the future's get().
        return {BundleResult::DataProcessingError, "bundle " + key.name + ": " + error.what()};
    }
    return {BundleResult::Success, {}};
}

// A rename changes the folder, not the file, so the folder needs its own flush before the new name
// can be counted on after a power loss.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Writes the bytes to a temporary file beside the target, flushes it and renames it over the target.
std::pair<BundleResult, std::string> WriteThrough(const fs::path& target, std::span<const uint8_t> bytes) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec)
        return {BundleResult::WriteError,
                "create folder " + target.parent_path().filename().string() + ": " + ec.message()};
    // The temporary lies in the target's folder and so on the same file system, which rename needs
    // to replace the target in one step.
    fs::path temporary = target;
    temporary += ".part";
    // O_TRUNC lets a leftover from an interrupted store be overwritten, and mode 0600 keeps the
    // file to its owner.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return {BundleResult::WriteError, Errno("open", temporary, errno)};
    auto fail = [&](std::string_view what) {
        // Saved first, since close and unlink can change errno.
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return std::pair{BundleResult::WriteError, Errno(what, temporary, error)};
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than offered: if 60 of 100 go out, the next round starts at
        // offset 60 and offers 40. EINTR means nothing was written, so the same range is offered
        // again.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("write");
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on a file with missing contents.
    if (::fsync(fd) != 0) return fail("flush");
    // close can still report a late write error. This branch does not use fail, which would close
    // the descriptor a second time.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return {BundleResult::WriteError, Errno("close", temporary, error)};
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return {BundleResult::WriteError, Errno("rename", target, error)};
    }
    // The target is already replaced at this point, so a failure here gives WriteError with the
    // new file in place.
    if (!SyncFolder(target.parent_path()))
        return {BundleResult::WriteError, Errno("flush folder of", target, errno)};
    return {BundleResult::Success, {}};
}

// Checks before it writes, so refused bytes leave an existing file for this version untouched.
std::pair<BundleResult, std::string> StoreAt(const fs::path& target, const CachedBundle& key, uint32_t crc,
                                             std::span<const uint8_t> bytes, const BundleLimits& limits) {
    auto checked = Check(key, crc, bytes, limits, nullptr);
    if (checked.first != BundleResult::Success) return checked;
    return WriteThrough(target, bytes);
}

// The whole file in one read into a buffer of its size: a bundle is megabytes, read at every stage.
// `opened` tells a file that is not there from one that does not read.
std::optional<std::vector<uint8_t>> ReadWhole(const fs::path& path, bool& opened) {
    opened = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    opened = true;
    struct stat info {};
    // A folder can be opened for reading too, so the type is tested. Asking the descriptor rather
    // than the path makes the type and size those of the file that was opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    bool failed = false;
    while (!failed) {
        // A full buffer does not prove the end of the file. For a file of 10 bytes, the first read
        // fills all 10 and this extra read returns 0, which ends the loop; if it returns bytes,
        // they are appended and the end is tested again.
        if (done == bytes.size()) {
            // The end, unless the file grew since its size was taken.
            uint8_t more[4096];
            const ssize_t n = ::read(fd, more, sizeof more);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failed = n < 0;
                break;
            }
            bytes.insert(bytes.end(), more, more + n);
            done = bytes.size();
            continue;
        }
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        // Zero here means the file ended before the size it had at fstat; `done` then stays below
        // the buffer's size and the resize below cuts the rest.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (failed) return std::nullopt;
    bytes.resize(done);  // shrunk since its size was taken
    return bytes;
}

BundleLoad::Outcome LoadAt(const fs::path& path, const CachedBundle& key, uint32_t crc,
                           const BundleLimits& limits) {
    BundleLoad::Outcome outcome;
    auto fail = [&](BundleResult result, std::string why) {
        outcome.result = result;
        outcome.error = std::move(why);
        return outcome;
    };
    std::error_code ec;
    // The size is asked for before any buffer is allocated. An error is kept in `ec` and judged
    // after the read, since `size` means nothing when it is set.
    const std::uintmax_t size = fs::file_size(path, ec);
    // No download stores a file this large: it is not read at all.
    if (!ec && size > limits.maxFileBytes) {
        return fail(BundleResult::DataProcessingError, "the cached bundle " + key.name + " has " +
                                                           std::to_string(size) + " bytes, over the cap of " +
                                                           std::to_string(limits.maxFileBytes));
    }
    bool opened = false;
    std::optional<std::vector<uint8_t>> bytes = ReadWhole(path, opened);
    // A file missing at either moment, when its size was asked or when it was opened, counts as
    // not cached.
    if (!opened || ec) {
        return fail(BundleResult::NotCached,
                    "bundle " + key.name + " version " + key.hash.ToString() + " is not cached");
    }
    // A file that changed its length meanwhile reads as damaged: one byte more or less fails.
    if (!bytes || bytes->size() != size)
        return fail(BundleResult::NotCached, "the cached bundle " + key.name + " does not read");
    // Check fills outcome.bundle on success alone, so a failed outcome carries no bundle.
    auto [result, error] = Check(key, crc, *bytes, limits, &outcome.bundle);
    outcome.result = result;
    outcome.error = std::move(error);
    return outcome;
}

}  // namespace

// Polls with a zero wait, so it can be called every frame without blocking. A future gives its
// result once; it is moved into _outcome, and leaving Pending keeps both this method and Wait from
// calling get() again.
bool BundleLoad::IsDone() {
    if (_outcome.result == BundleResult::Pending && _work.valid() &&
        _work.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        _outcome = _work.get();
    }
    return _outcome.result != BundleResult::Pending;
}

// Blocks until the worker finishes, or returns at once when a result is already held. Nothing here
// locks, so one BundleLoad must not be used from two threads at a time.
const BundleLoad::Outcome& BundleLoad::Wait() {
    if (_outcome.result == BundleResult::Pending && _work.valid()) _outcome = _work.get();
    return _outcome;
}

// The version's hash is the file name, so several versions of one bundle lie side by side in its
// folder.
std::optional<fs::path> BundleCache::PathOf(const CachedBundle& key) {
    auto folder = NameFolder(key.name);
    if (!folder) return std::nullopt;
    return *folder / key.hash.ToString();
}

// Tells that a file is there, not that its bytes are good: a load can still fail in Check.
bool BundleCache::IsCached(const CachedBundle& key) {
    auto path = PathOf(key);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

// Reads file names and not contents, skipping those that do not parse as a hash. The order is the
// directory's own, which is unspecified, so callers must not take the first entry for the newest.
std::vector<Hash128> BundleCache::CachedVersions(std::string_view name) {
    std::vector<Hash128> versions;
    auto folder = NameFolder(name);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) return versions;
    for (const auto& entry : fs::directory_iterator(*folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        if (auto hash = Hash128::Parse(entry.path().filename().string())) versions.push_back(*hash);
    }
    return versions;
}

// Runs on the calling thread, disk flushes included. A non-null `error` is set on success too, to
// an empty string.
BundleResult BundleCache::Store(const CachedBundle& key, uint32_t crc, std::span<const uint8_t> bytes,
                                std::string* error) {
    auto path = PathOf(key);
    if (!path) {
        if (error) *error = "bundle name " + key.name + " cannot name a cache entry";
        return BundleResult::InvalidName;
    }
    auto [result, why] = StoreAt(*path, key, crc, bytes, BundleLimits::Current());
    if (error) *error = std::move(why);
    return result;
}

std::future<std::pair<BundleResult, std::string>> BundleCache::StoreAsync(const CachedBundle& key,
                                                                          uint32_t crc,
                                                                          std::vector<uint8_t> bytes) {
    auto owned = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    // The view is taken before `owned` is moved. Moving the shared_ptr leaves the vector where it
    // is, so the view stays valid for as long as the task holds the owner.
    const std::span<const uint8_t> view(*owned);
    return StoreAsync(key, crc, std::move(owned), view);
}

std::future<std::pair<BundleResult, std::string>> BundleCache::StoreAsync(const CachedBundle& key,
                                                                          uint32_t crc,
                                                                          std::shared_ptr<const void> owner,
                                                                          std::span<const uint8_t> bytes) {
    auto path = PathOf(key);
    if (!path) {
        // A refused name gives a future that is ready at once, so callers handle it like any other
        // result.
        std::promise<std::pair<BundleResult, std::string>> refused;
        refused.set_value(
            {BundleResult::InvalidName, "bundle name " + key.name + " cannot name a cache entry"});
        return refused.get_future();
    }
    // The task keeps `owner` because the span does not own its bytes. The destructor of a future
    // from std::launch::async waits for its task, so dropping the returned future blocks until the
    // store ends.
    return std::async(std::launch::async, [target = *path, key, crc, owner = std::move(owner), bytes,
                                           limits = BundleLimits::Current()] {
        return StoreAt(target, key, crc, bytes, limits);
    });
}

std::shared_ptr<BundleLoad> BundleCache::LoadAsync(const CachedBundle& key, uint32_t crc) {
    auto path = PathOf(key);
    if (!path) {
        return std::make_shared<BundleLoad>(BundleLoad::Outcome{
            BundleResult::InvalidName, nullptr, "bundle name " + key.name + " cannot name a cache entry"});
    }
    // Path, key and limits are copied into the task, so it does not depend on the caller's objects
    // or on a later change of the current limits.
    return std::make_shared<BundleLoad>(
        std::async(std::launch::async, [path = *path, key, crc, limits = BundleLimits::Current()] {
            return LoadAt(path, key, crc, limits);
        }));
}

BundleLoad::Outcome BundleCache::Load(const CachedBundle& key, uint32_t crc) {
    auto path = PathOf(key);
    if (!path)
        return {BundleResult::InvalidName, nullptr, "bundle name " + key.name + " cannot name a cache entry"};
    return LoadAt(*path, key, crc, BundleLimits::Current());
}

// Success means that the folder is gone afterwards, so a bundle that was never cached also gives
// true.
bool BundleCache::RemoveAllVersions(std::string_view name) {
    auto folder = NameFolder(name);
    if (!folder) return false;
    std::error_code ec;
    fs::remove_all(*folder, ec);
    return !fs::exists(*folder, ec);
}

// Removes the cache folder itself along with its contents; the next store creates it again in
// WriteThrough.
bool BundleCache::Clear() {
    auto folder = CacheFolder();
    if (!folder) return false;
    std::error_code ec;
    fs::remove_all(*folder, ec);
    return !fs::exists(*folder, ec);
}

}  // namespace engine::bundle
