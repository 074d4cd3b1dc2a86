/*
 * Counts achievement events per id and per pair of ids, and fixes the order in which the counters
 * are stored. The two-level counter passes each call to the one-level counter under its primary
 * key, so the cap and the 32-bit limits are handled in one place. Lookups never create an entry;
 * only an increment does.
 */
#include "playerdata/progression/AchievementSave.h"

#include <algorithm>
#include <limits>

using engine::codec::Field;

void AchievementSave::AchievementData::IncrementCount(std::int32_t id) {
    const std::int32_t* count = _count.get(id);
    // Limiting before adding avoids overflow: 1,999,999,999 becomes 1,999,999,998 + 1 and stays,
    // and a stored 2,147,483,647 falls back to the cap.
    _count.insert_or_assign(id, count ? std::min(*count, _max - 1) + 1 : 1);
}

std::int32_t AchievementSave::AchievementData::GetCount(std::int32_t id) const {
    const std::int32_t* count = _count.get(id);
    return count ? *count : 0;
}

std::int32_t AchievementSave::AchievementData::GetSum() const {
    // Summed in 64 bits because two counts can already pass the 32-bit range: 1,999,999,999 twice
    // is 3,999,999,998, returned as 2,147,483,647.
    std::int64_t sum = 0;
    for (const auto& [id, count] : _count) sum += count;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void AchievementSave::AchievementDictionary::IncrementCount(std::int32_t primaryKey,
                                                            std::int32_t secondaryKey) {
    // Indexing creates an empty counter for a new primary key.
    _data[primaryKey].IncrementCount(secondaryKey);
}

std::int32_t AchievementSave::AchievementDictionary::GetCount(std::int32_t primaryKey,
                                                              std::int32_t secondaryKey) const {
    const AchievementData* data = _data.get(primaryKey);
    return data ? data->GetCount(secondaryKey) : 0;
}

std::int32_t AchievementSave::AchievementDictionary::GetSum(std::int32_t primaryKey) const {
    const AchievementData* data = _data.get(primaryKey);
    return data ? data->GetSum() : 0;
}

// The position in this list is a member's only identity in the stored array, so inserting or
// reordering would make existing records read into the wrong members.
AchievementSaveFormatter::AchievementSaveFormatter()
    : ArrayRecordFormatter({
          Field(&AchievementSave::PuzzlePlayCount),
          Field(&AchievementSave::PuzzleContinuousClearCount),
          Field(&AchievementSave::BoosterUseCount),
          Field(&AchievementSave::BoosterPurchaseCount),
          Field(&AchievementSave::MapPinchOut),
          Field(&AchievementSave::PuzzleClearCount),
          Field(&AchievementSave::ChangePlayerName),
          Field(&AchievementSave::ChangePlayerIcon),
          Field(&AchievementSave::QuestClearCount),
          Field(&AchievementSave::ReceivedCharacterReward),
          Field(&AchievementSave::FoundPuzzleItem),
          Field(&AchievementSave::OpenTreasure),
          Field(&AchievementSave::OpenTrunk),
          Field(&AchievementSave::DecoEdit),
          Field(&AchievementSave::DecoPlacementCount),
      }) {}

AchievementSave_AchievementDataFormatter::AchievementSave_AchievementDataFormatter()
    : ArrayRecordFormatter({Field(&AchievementSave::AchievementData::_count)}) {}

AchievementSave_AchievementDictionaryFormatter::AchievementSave_AchievementDictionaryFormatter()
    : ArrayRecordFormatter({Field(&AchievementSave::AchievementDictionary::_data)}) {}
