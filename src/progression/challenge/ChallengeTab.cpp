/*
 * Converts between tab names and enum values through the same constants in both directions, so
 * each of the four tabs survives a round trip.
 */
#include "progression/challenge/ChallengeTab.h"

ChallengeTab::TabType ChallengeTab::NameToTabType(std::optional<std::string_view> name) {
    // An empty optional equals none of the names, so a missing name needs no check of its own.
    if (name == TabNameDaily) return TabType::Daily;
    if (name == TabNameWeekly) return TabType::Weekly;
    if (name == TabNameEvent) return TabType::Event;
    return TabType::Achievement;
}

std::string ChallengeTab::TabTypeToName(TabType type) {
    switch (type) {
        case TabType::Daily:
            return std::string(TabNameDaily);
        case TabType::Weekly:
            return std::string(TabNameWeekly);
        case TabType::Event:
            return std::string(TabNameEvent);
        default:
            return std::string(TabNameAchievement);
    }
}
