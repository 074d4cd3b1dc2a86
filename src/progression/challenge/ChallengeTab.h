#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The tabs of the challenge window, by the names its tab buttons bear. The Event tab has nothing to list.
class ChallengeTab {
public:
    static constexpr std::string_view TabNameAchievement = "Achievement";
    static constexpr std::string_view TabNameDaily = "Daily";
    static constexpr std::string_view TabNameWeekly = "Weekly";
    static constexpr std::string_view TabNameEvent = "Event";

    enum class TabType : std::int32_t {
        Achievement = 0,
        Daily = 1,
        Weekly = 2,
        Event = 3,
    };

    // Achievement for no name and for a name no tab bears.
    static TabType NameToTabType(std::optional<std::string_view> name);
    // "Achievement" for a value no tab has.
    static std::string TabTypeToName(TabType type);
};
