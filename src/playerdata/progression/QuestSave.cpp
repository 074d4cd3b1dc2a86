/*
 * Answers whether an id is in the cleared or new list by a linear search, so order and duplicates
 * do not affect the result.
 */
#include "playerdata/progression/QuestSave.h"

#include <algorithm>

bool QuestSave::IsClearedQuest(std::int32_t questId) const {
    return std::ranges::find(_clearedQuests, questId) != _clearedQuests.end();
}

bool QuestSave::IsNewQuest(std::int32_t questId) const {
    return std::ranges::find(_newQuests, questId) != _newQuests.end();
}
