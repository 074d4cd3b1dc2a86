/*
 * Reads, writes, copies, renames and deletes files under one root folder, reporting failures as a
 * FileStatus with a readable detail. SetRoot has to succeed first. File operations then pass
 * through Prepare, or ValidateBoth when they take two names, which checks the root, the name and
 * any injected failure before the disk is touched. The root and the pending failure counts live in
 * State() without a lock, so calls must stay on one thread.
 */
#include "engine/platform/PersistentData.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

#include "engine/platform/ContainedPath.h"
#include "engine/platform/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Must match the number of FileOperation enumerators, because their values index `failNext`; a new
// enumerator without a larger count here would index past the array.
constexpr std::size_t kOperationCount = 7;

struct PersistentState {
    std::optional<fs::path> root;
    std::array<int, kOperationCount> failNext{};
};

PersistentState& State() {
    static PersistentState state;
    return state;
}

FileStatus Fail(FileError error, std::string detail) {
    return FileStatus{error, std::move(detail)};
}

FileStatus FromErrno(std::string_view what, std::string_view name, int error) {
    // ENOENT also arises when a folder on the way is missing, so a Write into a folder that does
    // not exist reports NotFound.
    return Fail(error == ENOENT ? FileError::NotFound : FileError::IoError,
                std::string(what) + " " + std::string(name) + ": " + std::strerror(error));
}

FileStatus FromErrorCode(std::string_view what, std::string_view name, const std::error_code& ec) {
    return Fail(ec == std::errc::no_such_file_or_directory ? FileError::NotFound : FileError::IoError,
                std::string(what) + " " + std::string(name) + ": " + ec.message());
}

// Takes one injected failure of the operation when a test asked for it.
bool TakeInjected(FileOperation operation) {
    // A reference, so the decrement below reaches the stored count. After FailNext(Read, 2) the
    // count goes 2, 1, 0: two reads fail and the third goes through.
    auto& pending = State().failNext[static_cast<std::size_t>(operation)];
    if (pending <= 0) return false;
    --pending;
    return true;
}

// Resolves a name for an operation, or says why the operation cannot run.
FileStatus Prepare(FileOperation operation, std::string_view name, fs::path& path) {
    auto& s = State();
    if (!s.root)
        return Fail(FileError::NoRoot, "no persistent data folder set (for " + std::string(name) + ")");
    auto resolved = ResolveContained(*s.root, name);
    if (!resolved)
        return Fail(FileError::InvalidName, "name leaves the persistent data folder: " + std::string(name));
    // Taken last, so a call that fails for lack of a root or for a bad name does not use up a
    // pending failure.
    if (TakeInjected(operation))
        return Fail(FileError::Injected, "injected failure for " + std::string(name));
    path = std::move(*resolved);
    return {};
}

// Resolves the second name of a two-name operation; the failure injection was taken by the first.
FileStatus PrepareSecond(std::string_view name, fs::path& path) {
    // Reads the root without testing it, so Prepare must have succeeded first.
    auto resolved = ResolveContained(*State().root, name);
    if (!resolved)
        return Fail(FileError::InvalidName, "name leaves the persistent data folder: " + std::string(name));
    path = std::move(*resolved);
    return {};
}

// Without a root the early check of `to` is skipped and Prepare reports NoRoot. When both names
// are bad, `to` is the one reported.
FileStatus ValidateBoth(FileOperation operation, std::string_view from, std::string_view to,
                        fs::path& fromPath, fs::path& toPath) {
    // Check both names before an injected failure is taken, so a bad name is always reported as such.
    if (State().root && !ResolveContained(*State().root, to)) {
        return Fail(FileError::InvalidName, "name leaves the persistent data folder: " + std::string(to));
    }
    if (auto status = Prepare(operation, from, fromPath); !status) return status;
    return PrepareSecond(to, toPath);
}

// 0, or the errno of the step that failed (close may change errno, so it is kept at once).
int SyncFolder(const fs::path& folder) {
    // fsync works on a descriptor, and a folder can only be opened for reading. O_DIRECTORY makes
    // the open fail if the path is something else.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

}  // namespace

FileStatus PersistentData::SetRoot(const fs::path& root) {
    std::error_code ec;
    // Fixed against the current directory now, so a later change of directory does not move the
    // root.
    fs::path absolute = fs::absolute(root, ec);
    if (ec || root.empty())
        return Fail(FileError::InvalidName, "invalid persistent data folder: " + root.string());
    // The return value is false for a folder that already exists, so only `ec` tells a failure.
    fs::create_directories(absolute, ec);
    if (ec) return FromErrorCode("create", absolute.string(), ec);
    // Stored only after the folder exists, so a failed call keeps the previous root. Normalising
    // is purely textual: "/data/./a/../b" becomes "/data/b".
    State().root = absolute.lexically_normal();
    return {};
}

std::optional<fs::path> PersistentData::Root() {
    return State().root;
}

std::optional<fs::path> PersistentData::FullPath(std::string_view name) {
    if (!State().root) return std::nullopt;
    return ResolveContained(*State().root, name);
}

bool PersistentData::Exists(std::string_view name) {
    if (!State().root) {
        // A bool cannot tell "no root" from "no file", so the difference goes to the log.
        Log::Error("PersistentData: no persistent data folder set (asked for " + std::string(name) + ")");
        return false;
    }
    auto path = ResolveContained(*State().root, name);
    std::error_code ec;
    // With `ec` passed, an error while looking counts as false instead of throwing.
    return path && fs::is_regular_file(*path, ec);
}

bool PersistentData::DirectoryExists(std::string_view name) {
    if (!State().root) {
        Log::Error("PersistentData: no persistent data folder set (asked for " + std::string(name) + ")");
        return false;
    }
    auto path = ResolveContained(*State().root, name);
    std::error_code ec;
    return path && fs::is_directory(*path, ec);
}

namespace {

// Shared by Read and ReadText. `Bytes` must have one-byte elements, because the file size is used
// directly as the element count.
template <class Bytes>
FileRead<Bytes> ReadWhole(std::string_view name, ReadOptions options) {
    FileRead<Bytes> result;
    fs::path path;
    if (result.status = Prepare(FileOperation::Read, name, path); !result.status) return result;
    std::error_code ec;
    // A folder ends here too, as NotFound.
    if (!fs::is_regular_file(path, ec)) {
        result.status = Fail(FileError::NotFound, "no file " + std::string(name));
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.status = FromErrno("open", name, errno);
        return result;
    }
    // One sized read: the store reads whole records on every load.
    const auto size = fs::file_size(path, ec);
    // The limit itself is accepted: with maxBytes 100, a file of 100 bytes is read and one of 101
    // is TooLarge.
    if (!ec && size > options.maxBytes) {
        result.status = Fail(FileError::TooLarge, "read " + std::string(name) + ": " + std::to_string(size) +
                                                      " bytes, more than the " +
                                                      std::to_string(options.maxBytes) + " accepted");
        return result;
    }
    if (!ec) {
        try {
            // A huge file can make this throw; the catch turns that into a status, so callers need
            // no handler for it.
            result.data.resize(static_cast<std::size_t>(size));
        } catch (const std::exception&) {  // std::bad_alloc, std::length_error
            result.data = Bytes();
            result.status = Fail(FileError::TooLarge, "read " + std::string(name) + ": no memory for " +
                                                          std::to_string(size) + " bytes");
            return result;
        }
        in.read(reinterpret_cast<char*>(result.data.data()), static_cast<std::streamsize>(size));
        // Keeps only what arrived. If the file shrank from 100 bytes to 60 after it was sized, the
        // result is 60 bytes and still a success, since reaching the end early does not set bad().
        result.data.resize(static_cast<std::size_t>(in.gcount()));
        if (in.eof() && !in.bad()) in.clear();
    }
    // `ec` here comes from file_size. Clearing the data means a failed read never hands back part
    // of a file.
    if (ec || in.bad()) {
        result.data.clear();
        result.status = Fail(FileError::IoError, "read " + std::string(name));
    }
    return result;
}

}  // namespace

FileRead<std::vector<uint8_t>> PersistentData::Read(std::string_view name, ReadOptions options) {
    return ReadWhole<std::vector<uint8_t>>(name, options);
}

FileRead<std::string> PersistentData::ReadText(std::string_view name, ReadOptions options) {
    return ReadWhole<std::string>(name, options);
}

FileStatus PersistentData::Write(std::string_view name, std::span<const uint8_t> bytes,
                                 WriteOptions options) {
    fs::path path;
    if (auto status = Prepare(FileOperation::Write, name, path); !status) return status;
    // O_TRUNC discards the old content at once, so a failure further down leaves an empty or
    // partial file. To keep the old content until the new is complete, write under another name
    // and then call Replace.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return FromErrno("open", name, errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than offered: if 4 of 10 are accepted, the next round offers
        // the 6 from offset 4.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            // Interrupted by a signal before any byte was written, so the same range is tried
            // again.
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            return FromErrno("write", name, error);
        }
        written += static_cast<std::size_t>(n);
    }
    // Has to come before close, as it needs the descriptor. Without `flush`, success means only
    // that the system has accepted the bytes.
    if (options.flush && ::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        return FromErrno("flush", name, error);
    }
    // Some file systems report a delayed write error only on close, so its result counts as well.
    if (::close(fd) != 0) return FromErrno("close", name, errno);
    return {};
}

FileStatus PersistentData::WriteText(std::string_view name, std::string_view text, WriteOptions options) {
    return Write(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), options);
}

FileStatus PersistentData::Copy(std::string_view from, std::string_view to) {
    fs::path source, target;
    if (auto status = ValidateBoth(FileOperation::Copy, from, to, source, target); !status) return status;
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return Fail(FileError::NotFound, "no file " + std::string(from));
    // Without overwrite_existing, a target that is already there would be an error.
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) return FromErrorCode("copy to", to, ec);
    return {};
}

FileStatus PersistentData::Replace(std::string_view from, std::string_view to) {
    fs::path source, target;
    if (auto status = ValidateBoth(FileOperation::Replace, from, to, source, target); !status) return status;
    std::error_code ec;
    // rename would also move a folder, so anything but a regular file is turned away first.
    if (!fs::is_regular_file(source, ec)) return Fail(FileError::NotFound, "no file " + std::string(from));
    // Works only within one file system; across two it fails and is reported as IoError.
    if (::rename(source.c_str(), target.c_str()) != 0) return FromErrno("replace", to, errno);
    // The rename itself lives in the folder; flush it so the new name survives a power cut. From here on
    // `to` is the new file whatever the flush says.
    if (TakeInjected(FileOperation::FlushFolder))
        return Fail(FileError::NotFlushed, "flush folder of " + std::string(to) + ": injected failure");
    if (int error = SyncFolder(target.parent_path()); error != 0)
        return Fail(FileError::NotFlushed,
                    "flush folder of " + std::string(to) + ": " + std::strerror(error));
    return {};
}

FileStatus PersistentData::Delete(std::string_view name) {
    fs::path path;
    if (auto status = Prepare(FileOperation::Delete, name, path); !status) return status;
    std::error_code ec;
    // symlink_status does not follow a link at the end of the path, so a link whose target is gone
    // is not mistaken for a missing file.
    auto kind = fs::symlink_status(path, ec).type();
    if (kind == fs::file_type::not_found) return {};
    // Needed because fs::remove would delete an empty folder.
    if (kind == fs::file_type::directory)
        return Fail(FileError::IoError, "is a folder: " + std::string(name));
    // remove returns false without an error when the file vanished after the check above, which
    // still counts as deleted.
    if (!fs::remove(path, ec) && ec) return FromErrorCode("delete", name, ec);
    return {};
}

FileStatus PersistentData::CreateDirectory(std::string_view name) {
    fs::path path;
    if (auto status = Prepare(FileOperation::CreateDirectory, name, path); !status) return status;
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return FromErrorCode("create folder", name, ec);
    return {};
}

void PersistentData::FailNext(FileOperation operation, int count) {
    // Adds to what is pending, so two calls with a count of 1 make the next two operations fail.
    State().failNext[static_cast<std::size_t>(operation)] += count;
}

void PersistentData::Reset() {
    // Only the settings in memory go; files on disk stay, and SetRoot is needed again before the
    // next operation.
    State() = PersistentState{};
}

}  // namespace engine
