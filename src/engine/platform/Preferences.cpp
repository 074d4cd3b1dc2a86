/*
 * Keeps the preferences in one process-wide map and moves them to and from a JSON object on disk.
 * SetPath fills the map, the getters and setters touch memory alone, and Save writes the whole map
 * out. A change not followed by Save is therefore lost on reload. Save goes through a temporary
 * file, a rename and a folder flush, in that order, and reports a failed step with a warning and
 * false.
 */
#include "engine/platform/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/platform/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

using Value = std::variant<int32_t, std::string>;

// An empty file means that no path was set, which Save refuses. The std::less<> comparator lets
// find and contains take a string_view without building a string.
struct PreferencesState {
    std::optional<fs::path> file;
    std::map<std::string, Value, std::less<>> values;
};

// Built on first use, so it is ready even when called during static initialisation.
PreferencesState& State() {
    static PreferencesState state;
    return state;
}

// 0, or the errno of the step that failed.
int WriteFlushed(const fs::path& path, std::string_view text) {
    // O_TRUNC discards what an interrupted earlier save may have left under this name.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    const char* data = text.data();
    size_t left = text.size();
    // write may accept less than asked: if 4 of 10 bytes go out, data moves on by 4 and the loop
    // offers the other 6.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            // Saved first, because close may overwrite errno.
            int error = errno;
            ::close(fd);
            return error;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    if (::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        return error;
    }
    // close can still report a write error, so its result counts too.
    return ::close(fd) == 0 ? 0 : errno;
}

// A folder can only be opened for reading, but fsync on it still flushes its entries, which is
// where a rename is recorded.
int SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

}  // namespace

void Preferences::SetPath(const fs::path& file) {
    auto& s = State();
    s.file = file;
    // Cleared before the file is looked at, so that the early returns leave an empty store and not
    // the values of the previous file.
    s.values.clear();
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    // The false turns parse exceptions off; bad input gives a discarded value instead.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("Preferences: unreadable file " + file.string() + "; starting empty");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_number_integer()) {
            auto n = value.get<int64_t>();
            // Integers outside 32 bits are skipped, not clamped: 2147483648 leaves its key absent.
            // Fractions, booleans, nulls and nested values are skipped too.
            if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
                s.values[key] = static_cast<int32_t>(n);
            }
        } else if (value.is_string()) {
            s.values[key] = value.get<std::string>();
        }
    }
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) {
    auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // get_if gives null when the key holds a string, which leads to the default.
    if (auto* n = std::get_if<int32_t>(&it->second)) return *n;
    return defaultValue;
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    State().values[std::string(key)] = value;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) return std::string(defaultValue);
    if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    State().values[std::string(key)] = std::string(value);
}

bool Preferences::HasKey(std::string_view key) {
    return State().values.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    auto& values = State().values;
    if (auto it = values.find(key); it != values.end()) values.erase(it);
}

bool Preferences::Save() {
    auto& s = State();
    if (!s.file) {
        Log::Warning("Preferences: no file set; nothing saved");
        return false;
    }
    // Starts as an object so that an empty store is written as {}. A default json value would be
    // written as null, which SetPath rejects.
    nlohmann::json json = nlohmann::json::object();
    for (const auto& entry : s.values) {
        std::visit([&](const auto& v) { json[entry.first] = v; }, entry.second);
    }
    // Written beside the file, flushed to the disk, then renamed over it: a crash at any point leaves the
    // old preferences or the new ones, never an empty or half-written file.
    fs::path temp = *s.file;
    temp += ".tmp";
    const std::string text = json.dump();
    if (int error = WriteFlushed(temp, text); error != 0) {
        Log::Warning("Preferences: cannot write " + temp.string() + ": " + std::strerror(error));
        std::error_code ec;
        // The error code form does not throw, so a failed clean-up still ends in a plain false.
        fs::remove(temp, ec);
        return false;
    }
    std::error_code ec;
    fs::rename(temp, *s.file, ec);
    if (ec) {
        Log::Warning("Preferences: cannot replace " + s.file->string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    // The new name survives a power cut only once its folder is flushed too.
    if (int error = SyncFolder(s.file->parent_path().empty() ? fs::path(".") : s.file->parent_path());
        error != 0) {
        // The rename has already happened here: false means the new file may not survive a power
        // cut, not that the old one is still in place.
        Log::Warning("Preferences: cannot flush the folder of " + s.file->string() + ": " +
                     std::strerror(error));
        return false;
    }
    return true;
}

void Preferences::Reset() {
    State() = PreferencesState{};
}

}  // namespace engine
