#pragma once

#include <cstdint>
#include <vector>

#include "engine/codec/ArrayRecordFormatter.h"

// The quests the player has completed, and those that the latest completion opened (they carry the new
// mark in the quest list). Inside the user save.
class QuestSave {
public:
    bool IsClearedQuest(std::int32_t questId) const;
    bool IsNewQuest(std::int32_t questId) const;
    // What the DoQuest total challenges count.
    std::int32_t ClearedQuestCount() const { return static_cast<std::int32_t>(_clearedQuests.size()); }
    // Appends without looking for the id.
    void AddClearedQuest(std::int32_t questId) { _clearedQuests.push_back(questId); }
    // The list as the server last sent it.
    void UpdateClearedQuest(std::vector<std::int32_t> questIds) { _clearedQuests = std::move(questIds); }
    void AddNewQuest(std::int32_t questId) { _newQuests.push_back(questId); }
    void ClearNewQuests() { _newQuests.clear(); }

    const std::vector<std::int32_t>& ClearedQuests() const { return _clearedQuests; }
    const std::vector<std::int32_t>& NewQuests() const { return _newQuests; }

private:
    friend class QuestSaveFormatter;
    std::vector<std::int32_t> _clearedQuests;
    std::vector<std::int32_t> _newQuests;
};

// Saved form: [cleared quest ids, new quest ids]; a missing list reads as empty.
class QuestSaveFormatter final : public engine::codec::ArrayRecordFormatter<QuestSave> {
public:
    QuestSaveFormatter()
        : ArrayRecordFormatter({engine::codec::Field(&QuestSave::_clearedQuests),
                                engine::codec::Field(&QuestSave::_newQuests)}) {}
};
