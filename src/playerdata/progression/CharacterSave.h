#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/codec/ArrayRecordFormatter.h"
#include "engine/codec/OrderedMap.h"
#include "masterdata/CharacterLevelMaster.h"

// One resident's friendship: its level and the presents it has received in all. Levels follow the
// cumulative present thresholds of the character_level table, which every resident shares.
class CharacterSaveData {
public:
    CharacterSaveData() = default;
    explicit CharacterSaveData(std::int32_t id) : _id(id) {}
    CharacterSaveData(std::int32_t id, std::int32_t level, std::int32_t presentCount)
        : _id(id), _level(level), _presentCount(presentCount) {}

    std::int32_t CharacterId() const { return _id; }
    std::int32_t FriendshipLevel() const { return _level; }
    std::int32_t PresentCount() const { return _presentCount; }
    // A copy to keep as the state before a change.
    CharacterSaveData Clone() const { return *this; }

    // Adds presents and climbs every level whose threshold they reach; true when the level rose.
    bool AddPresent(std::int32_t count);
    std::shared_ptr<const CharacterLevelMaster> GetCurrentLevelData() const;
    // None at the highest level.
    std::shared_ptr<const CharacterLevelMaster> GetNextLevelData() const;
    // The first character_level row of that level, or none.
    static std::shared_ptr<const CharacterLevelMaster> GetCurrentLevelData(std::int32_t level);
    bool IsMaxFriendshipLevel() const;
    // The presents gathered within the current level.
    std::int32_t GetCurrentPresentCount() const;
    // The presents the next level needs beyond the current one; only meaningful below the highest level.
    std::int32_t GetRequiredCountToNext() const;
    // The first Profile (or Map) reward row, whoever it is for, decides the level that unlocks it.
    bool IsProfileUnlocked() const;
    bool IsMapUnlocked() const;

    bool operator==(const CharacterSaveData&) const = default;

private:
    friend class CharacterSaveDataFormatter;
    friend class CharacterSave;

    std::int32_t _id = 0;
    std::int32_t _level = 0;
    std::int32_t _presentCount = 0;
};

// The residents' friendship records by character id, inside the user save. A record exists from the
// first look at its resident and is never removed; nothing here saves.
class CharacterSave {
public:
    // The resident's record, created (level 0, no presents) when missing. The reference stays valid for
    // the life of this record.
    CharacterSaveData& GetCharacter(std::int32_t characterId);
    bool Exist(std::int32_t characterId) const { return _characters.contains(characterId); }
    // Creates a missing record too.
    std::int32_t GetFriendshipLevel(std::int32_t characterId) {
        return GetCharacter(characterId).FriendshipLevel();
    }
    // The residents above level 0, in the order their records were made.
    std::vector<std::int32_t> GetCharacterIdList() const;

    const engine::OrderedMap<std::int32_t, std::shared_ptr<CharacterSaveData>>& Characters() const {
        return _characters;
    }

    // A record stored as nil is the resident's new record.
    void OnAfterDeserialize();

private:
    friend class CharacterSaveFormatter;
    engine::OrderedMap<std::int32_t, std::shared_ptr<CharacterSaveData>> _characters;
};

// Saved form: [map of character id to record]; a missing or nil map reads as empty.
class CharacterSaveFormatter final : public engine::codec::ArrayRecordFormatter<CharacterSave> {
public:
    CharacterSaveFormatter();
};

// Saved form: [id, level, present count]; a missing element reads as 0.
class CharacterSaveDataFormatter final : public engine::codec::ArrayRecordFormatter<CharacterSaveData> {
public:
    CharacterSaveDataFormatter();
};
