#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The small key-value store of the app: ints and strings by key, kept in memory and written to one
// file by Save. A key holds one kind at a time; reading it as the other kind gives the default.
// Main thread only.
class Preferences {
public:
    // Sets the file and loads what it holds, replacing the values in memory. A missing file gives an
    // empty store; an unreadable one too, with a warning in the log.
    static void SetPath(const std::filesystem::path& file);

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    // Writes every value to the file through a temporary file; false (and a warning) without a path or
    // when the file cannot be written.
    static bool Save();

    // Forgets the path and every value; nothing on disk changes.
    static void Reset();
};

}  // namespace engine
