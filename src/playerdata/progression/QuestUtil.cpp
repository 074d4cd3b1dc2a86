/*
 * Decides which quests to show and which to mark as new by matching the group a quest belongs to
 * against the group another quest releases. Both functions read the current user's quest record
 * and the quest table, and a missing table or row ends them early.
 */
#include "playerdata/progression/QuestUtil.h"

#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/QuestSave.h"

using Tarka::Setting::MasterData;

bool QuestUtil::IsDisplayableQuest(std::int32_t questId) {
    const QuestSave& record = *UserManager::Instance().User->Quest;
    if (record.IsClearedQuest(questId)) return false;
    const auto& table = MasterData::Instance().Master().Quest;
    const auto quest = table ? table->ByID(questId) : nullptr;
    if (!quest) return false;
    if (quest->quest_group == 0) return true;
    for (const auto& row : table->Array()) {
        // The first row that releases the group decides alone.
        if (row->release_quest_group == quest->quest_group) return record.IsClearedQuest(row->id);
    }
    return false;
}

std::int32_t QuestUtil::CheckNewQuests(std::int32_t questId) {
    QuestSave& record = *UserManager::Instance().User->Quest;
    const auto& table = MasterData::Instance().Master().Quest;
    const auto completed = table ? table->ByID(questId) : nullptr;
    // Group 0 means nothing is released; without this stop it would match the ungrouped quests.
    if (!completed || completed->release_quest_group == 0) return 0;
    std::int32_t marked = 0;
    for (const auto& row : table->Array()) {
        if (row->quest_group != completed->release_quest_group) continue;
        // Appending does not look for duplicates, so this check keeps repeated calls from marking
        // a quest twice.
        if (record.IsClearedQuest(row->id) || record.IsNewQuest(row->id)) continue;
        record.AddNewQuest(row->id);
        ++marked;
    }
    return marked;
}
