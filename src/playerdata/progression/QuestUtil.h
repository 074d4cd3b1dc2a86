#pragma once

#include <cstdint>

// The rules of which quests the loaded player is offered, over the quest table and the user's quest
// record. Quests come in chains: a quest of group 0 is open from the start, a quest of another group
// once the quest that releases that group has been completed.
class QuestUtil {
public:
    // Not completed yet, and either of group 0 or of a group whose releasing quest is completed. Only
    // the first row, in table order, that releases the group counts; a group no row releases is never
    // offered, nor is an id the table lacks.
    static bool IsDisplayableQuest(std::int32_t questId);
    // Marks as new the quests of the group that the completed quest releases, in table order, that are
    // neither completed nor new already; how many it marked (0 when it releases no group). Does not
    // save.
    static std::int32_t CheckNewQuests(std::int32_t questId);
};
