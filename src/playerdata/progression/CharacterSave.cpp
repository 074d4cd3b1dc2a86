/*
 * Keeps friendship levels in step with presents by looking up thresholds in the shared level
 * table. New presents go into the running total first, and the level then climbs row by row;
 * progress figures are differences between that total and the thresholds. Profile and map unlocks
 * compare the level with the reward table. The container makes records on first request and fills
 * in nil ones after loading.
 */
#include "playerdata/progression/CharacterSave.h"

#include <limits>

#include "masterdata/MasterData.h"
#include "store/SaturatingCount.h"

using engine::codec::Field;
using Tarka::Setting::MasterData;

namespace {

bool IsUnlocked(std::int32_t level, CharacterRewardType type) {
    const auto& table = MasterData::Instance().Master().CharacterReward;
    if (!table) return false;
    for (const auto& row : table->Array()) {
        // Returns at the first row of the type, so a later row with a lower level has no say.
        if (row->reward_type == static_cast<std::int32_t>(type)) return level >= row->level;
    }
    return false;
}

// A missing row counts as threshold 0, so a level without a row measures its presents from zero.
std::int32_t FriendshipCount(const std::shared_ptr<const CharacterLevelMaster>& row) {
    return row ? row->friendship_count : 0;
}

}  // namespace

bool CharacterSaveData::AddPresent(std::int32_t count) {
    const std::int32_t before = _level;
    _presentCount = store::SaturatingAdd(_presentCount, count);
    // The next row is looked up again after each climb, so levels must be consecutive: a gap in
    // the table ends the climb. With thresholds 0, 3 and 5, a total of 6 goes from level 0 to 1 to
    // 2. A negative count can lower the total but never the level.
    for (auto next = GetNextLevelData(); next && _presentCount >= next->friendship_count;
         next = GetNextLevelData()) {
        _level = next->level;
    }
    return _level > before;
}

std::shared_ptr<const CharacterLevelMaster> CharacterSaveData::GetCurrentLevelData() const {
    return GetCurrentLevelData(_level);
}

std::shared_ptr<const CharacterLevelMaster> CharacterSaveData::GetNextLevelData() const {
    // No level follows the last one there is.
    if (_level == std::numeric_limits<std::int32_t>::max()) return nullptr;
    return GetCurrentLevelData(_level + 1);
}

std::shared_ptr<const CharacterLevelMaster> CharacterSaveData::GetCurrentLevelData(std::int32_t level) {
    const auto& table = MasterData::Instance().Master().CharacterLevel;
    if (!table) return nullptr;
    for (const auto& row : table->Array()) {
        if (row->level == level) return row;
    }
    return nullptr;
}

bool CharacterSaveData::IsMaxFriendshipLevel() const {
    return GetNextLevelData() == nullptr;
}

std::int32_t CharacterSaveData::GetCurrentPresentCount() const {
    return store::SaturatingSubtract(_presentCount, FriendshipCount(GetCurrentLevelData()));
}

std::int32_t CharacterSaveData::GetRequiredCountToNext() const {
    return store::SaturatingSubtract(FriendshipCount(GetNextLevelData()),
                                     FriendshipCount(GetCurrentLevelData()));
}

bool CharacterSaveData::IsProfileUnlocked() const {
    return IsUnlocked(_level, CharacterRewardType::Profile);
}

bool CharacterSaveData::IsMapUnlocked() const {
    return IsUnlocked(_level, CharacterRewardType::Map);
}

CharacterSaveData& CharacterSave::GetCharacter(std::int32_t characterId) {
    if (const auto* found = _characters.get(characterId)) return **found;
    // The map holds a pointer to the record, so the returned reference does not depend on where
    // the map keeps its entries.
    auto created = std::make_shared<CharacterSaveData>(characterId);
    _characters.insert_or_assign(characterId, created);
    return *created;
}

std::vector<std::int32_t> CharacterSave::GetCharacterIdList() const {
    std::vector<std::int32_t> ids;
    for (const auto& [id, data] : _characters) {
        if (data->FriendshipLevel() > 0) ids.push_back(id);
    }
    return ids;
}

// Has to run before a loaded map is used, since the lookups above dereference the stored pointers
// without a check.
void CharacterSave::OnAfterDeserialize() {
    for (const auto& [id, data] : _characters) {
        if (!data) _characters.at(id) = std::make_shared<CharacterSaveData>(id);
    }
}

CharacterSaveFormatter::CharacterSaveFormatter()
    : ArrayRecordFormatter({Field(&CharacterSave::_characters)}) {}

// The order here is the order of the saved array, so moving a field would change how existing
// saves are read.
CharacterSaveDataFormatter::CharacterSaveDataFormatter()
    : ArrayRecordFormatter({Field(&CharacterSaveData::_id), Field(&CharacterSaveData::_level),
                            Field(&CharacterSaveData::_presentCount)}) {}
