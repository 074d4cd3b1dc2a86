#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// FlushFolder is the folder flush that ends a Replace, after its rename.
enum class FileOperation { Read, Write, Copy, Replace, Delete, CreateDirectory, FlushFolder };

enum class FileError {
    None,
    NoRoot,       // no persistent data folder has been set
    InvalidName,  // empty, absolute, or leaving the folder
    NotFound,     // the source file (or a target's folder) does not exist
    IoError,      // the operating system refused
    Injected,     // a test asked this operation to fail
    TooLarge,     // the file is larger than the reader accepts; nothing was read
    NotFlushed,   // the change is made (a Replace's rename is done) but its folder could not be flushed
};

struct FileStatus {
    FileError error = FileError::None;
    std::string detail;  // the name and the reason, for logs and test messages

    bool Ok() const { return error == FileError::None; }
    explicit operator bool() const { return Ok(); }
    // The operation took effect on the files a reader sees, even if not yet on the disk.
    bool Applied() const { return error == FileError::None || error == FileError::NotFlushed; }
};

template <class T>
struct FileRead {
    FileStatus status;
    T data{};
};

struct ReadOptions {
    // A larger file fails with TooLarge before anything is read or allocated.
    std::uint64_t maxBytes = UINT64_MAX;
};

struct WriteOptions {
    // Flush the file's bytes to the disk before reporting success.
    bool flush = false;
};

// The app's writable folder. Every name is relative to the root, which the program (from its command
// line) or a test sets; until then every operation fails with NoRoot, so nothing lands in the current
// directory by accident. Names that could leave the root fail with InvalidName. Main thread only.
class PersistentData {
public:
    // Makes the root absolute and creates it (with parents) when missing.
    static FileStatus SetRoot(const std::filesystem::path& root);
    static std::optional<std::filesystem::path> Root();
    // The full path of a name under the root; none without a root or for an invalid name.
    static std::optional<std::filesystem::path> FullPath(std::string_view name);

    // A regular file; false (and an error line in the log) without a root.
    static bool Exists(std::string_view name);
    static bool DirectoryExists(std::string_view name);

    static FileRead<std::vector<uint8_t>> Read(std::string_view name, ReadOptions options = {});
    static FileRead<std::string> ReadText(std::string_view name, ReadOptions options = {});
    // Creates or truncates; the folder of the name must exist.
    static FileStatus Write(std::string_view name, std::span<const uint8_t> bytes, WriteOptions options = {});
    static FileStatus WriteText(std::string_view name, std::string_view text, WriteOptions options = {});
    // Copies a file over `to`, replacing what is there.
    static FileStatus Copy(std::string_view from, std::string_view to);
    // Renames `from` over `to` in one step: a reader sees the old file or the new one, never a mix. Then
    // flushes the folder so the new name survives a power cut; when only that flush fails the result is
    // NotFlushed: `to` is the new file, `from` is gone, and a power cut may still bring the old one back.
    static FileStatus Replace(std::string_view from, std::string_view to);
    // Deleting a file that does not exist succeeds; a folder is not deleted.
    static FileStatus Delete(std::string_view name);
    // Creates a folder and its missing parents; an existing folder is fine.
    static FileStatus CreateDirectory(std::string_view name);

    // The next `count` calls of that operation fail with Injected and touch nothing on disk. For
    // FlushFolder the rename before it is done and the Replace reports NotFlushed.
    static void FailNext(FileOperation operation, int count = 1);

    // Forgets the root and every injected failure.
    static void Reset();
};

}  // namespace engine
