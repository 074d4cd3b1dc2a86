/*
 * Reads the check constants from the application settings and holds the installed copy for the
 * record checks. FromAppSettings only returns the values; nothing is installed until Configure,
 * and Current throws before that.
 */
#include "playerdata/ItemCheckSettings.h"

#include <charconv>
#include <optional>
#include <string>
#include <system_error>

#include "engine/platform/AppSettings.h"

namespace {

// Empty means not configured, which keeps settings that are all zero distinct from none at all.
std::optional<ItemCheckSettings>& Installed() {
    static std::optional<ItemCheckSettings> settings;
    return settings;
}

std::uint32_t ReadUnsigned(std::string_view key) {
    std::string text;
    try {
        text = engine::AppSettings::GetString(key);
    } catch (const engine::AppSettingsError& e) {
        throw ItemCheckSettingsError(e.what());
    }
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first non-digit, so "12x" is caught by stop != end, while "-1" and
    // "4294967296" set error.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        throw ItemCheckSettingsError("setting \"" + std::string(key) +
                                     "\" is not an unsigned 32-bit decimal number");
    return value;
}

}  // namespace

ItemCheckSettings ItemCheckSettings::FromAppSettings() {
    ItemCheckSettings settings;
    settings.HeartAddend = ReadUnsigned(HeartAddendKey);
    settings.HeartMultiplier = ReadUnsigned(HeartMultiplierKey);
    settings.RubyAmountMultiplier = ReadUnsigned(RubyAmountMultiplierKey);
    settings.RubyDropGroupMultiplier = ReadUnsigned(RubyDropGroupMultiplierKey);
    settings.RubySeed = ReadUnsigned(RubySeedKey);
    return settings;
}

void ItemCheckSettings::Configure(const ItemCheckSettings& settings) {
    Installed() = settings;
}

bool ItemCheckSettings::IsConfigured() {
    return Installed().has_value();
}

void ItemCheckSettings::Reset() {
    Installed().reset();
}

// The reference points into the installed settings: a later Configure changes what it shows, and
// Reset ends its use.
const ItemCheckSettings& ItemCheckSettings::Current() {
    const auto& settings = Installed();
    if (!settings) throw ItemCheckSettingsError("the item check settings have not been configured");
    return *settings;
}
