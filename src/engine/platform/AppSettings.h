#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A setting that is missing or of another type than asked. The message names the key, never a value.
class AppSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The settings of the build: addresses, keys and the like, read once at start-up from the shipped
// "settings" resource (a flat JSON object) and optionally a file named on the command line whose keys
// replace the shipped ones. Values may be secrets: they are never logged, and no failure names one.
class AppSettings {
public:
    // Reads Resources' "settings" and, when given, the override file. On failure the record keeps what
    // it held, the log says which file and why (never its content), and the result is false.
    static bool Load(const std::optional<std::filesystem::path>& overrideFile = std::nullopt);
    // The same from explicit texts; for tests and tools.
    static bool LoadFromText(std::string_view shipped,
                             std::optional<std::string_view> overrides = std::nullopt);

    static bool HasKey(std::string_view key);
    // Throw AppSettingsError when the key is missing or holds another type.
    static std::string GetString(std::string_view key);
    static int32_t GetInt(std::string_view key);
    static bool GetBool(std::string_view key);

    // Empties the record.
    static void Reset();
};

}  // namespace engine
