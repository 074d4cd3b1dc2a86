/*
 * Detects that the running app version differs from the saved one and, on such a change, decides
 * whether the old version calls for the icon repair. The saved text is parsed and judged before
 * the running version replaces it, so a second call with the same version reports no change and
 * leaves the repair flag as it was.
 */
#include "playerdata/title/VersionSave.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/platform/Device.h"

using engine::codec::Field;

namespace {

// Two to four dot-separated non-negative decimal integers; nothing for any other text.
std::optional<std::vector<std::int32_t>> ParseVersion(std::string_view text) {
    std::vector<std::int32_t> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // from_chars would accept a minus sign, so digits are checked first. The empty part after
        // a trailing dot, as in "1.0.", also ends here.
        if (part.empty() || !std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // A part beyond 32 bits, such as 99999999999, makes the whole text no version.
        if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

}  // namespace

bool VersionSave::IsVersionUpdated() {
    return IsVersionUpdated(engine::Device::AppVersion());
}

bool VersionSave::IsVersionUpdated(std::string_view runningVersion) {
    const std::string_view saved = SavedAppVersion ? std::string_view(*SavedAppVersion) : std::string_view();
    // A null version differs even from an empty running version, so it is always replaced.
    if (SavedAppVersion && saved == runningVersion) return false;
    if (!saved.empty()) {
        // Component by component; a version with fewer components is the lower one (1.0 < 1.0.3 < 1.0.3.0).
        static const std::vector<std::int32_t> lastWithIconFault{1, 0, 3};
        if (const auto version = ParseVersion(saved); version && *version <= lastWithIconFault)
            NeedFixFriendShipRewardIcon = true;
    }
    // Comes last because the view in saved points into this string.
    SavedAppVersion = std::string(runningVersion);
    return true;
}

VersionSaveFormatter::VersionSaveFormatter()
    : ArrayRecordFormatter(
          {Field(&VersionSave::SavedAppVersion), Field(&VersionSave::NeedFixFriendShipRewardIcon)}) {}
