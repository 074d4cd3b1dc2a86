#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "playerdata/puzzle/PuzzleModeType.h"
#include "puzzle/LevelLayout.h"

// What one game asks the player to find: the targets chosen from the level's items, the four subject
// slots on show, the queue that refills them and the items found so far. Item id 0 is an empty slot.
class PuzzleTargetModel {
public:
    static constexpr std::int32_t MaxCurrentSubjectCount = 4;

    // Chooses up to targetCount of the items the mode can show (Word leaves out the items without a
    // word, Silhouette those without a picture; an item without a master row is shown by neither), in a
    // random order when shuffleItem, else in the level's order.
    void Init(const LevelLayout::ItemList& targetItems, std::int32_t targetCount, bool shuffleItem,
              PuzzleModeType mode);
    // The same from the items' ids, in the level's order.
    void Init(std::span<const std::int32_t> itemIds, std::int32_t targetCount, bool shuffleItem,
              PuzzleModeType mode);

    bool IsCurrentSubject(std::int32_t itemId) const;
    // The first slot holding the id; -1 when none does.
    std::int32_t GetSubjectIndex(std::int32_t itemId) const;
    // Marks the slot's item found and refills the slot from the queue; the refill's id, 0 when the queue
    // is empty. An index outside the slots, or of an empty slot, changes nothing and gives 0.
    std::int32_t FoundTarget(std::int32_t index);
    // One of the non-empty slots' ids, each as likely; 0 when every slot is empty.
    std::int32_t GetRandomSubject() const;

    // A game with no targets counts as all found.
    bool IsFoundAllTarget() const { return static_cast<std::int32_t>(_foundList.size()) == _targetCount; }
    std::int32_t GetProgress() const { return static_cast<std::int32_t>(_foundList.size()); }
    std::int32_t TargetCount() const { return _targetCount; }
    const std::vector<std::int32_t>& SubjectList() const { return _subjectList; }
    const std::vector<std::int32_t>& FoundTargetList() const { return _foundList; }
    const std::vector<std::int32_t>& RemainingList() const { return _remainingList; }

private:
    std::vector<std::int32_t> _subjectList;
    std::vector<std::int32_t> _foundList;
    std::vector<std::int32_t> _remainingList;
    std::int32_t _targetCount = 0;
};
