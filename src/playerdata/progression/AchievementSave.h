#pragma once

#include <cstdint>
#include <memory>

#include "engine/codec/ArrayRecordFormatter.h"
#include "engine/codec/OrderedMap.h"

// The events of the achievement dispatcher; the values are what callers send.
enum class AchievementType : std::int32_t {
    PuzzlePlay = 0,
    PuzzleClear = 1,
    PuzzleRetire = 2,
    BoosterUse = 3,
    BoosterPurchase = 4,
    MapAction = 5,
    UpdateProfile = 6,
    ClearTime = 7,
    GetPlayerExp = 8,
    DoQuest = 9,
    OpenTrunk = 10,
    OpenTreasure = 11,
    BeginDecoEdit = 12,
    EndDecoEdit = 13,
};

// The first value of an UpdateProfile event.
enum class AchievementProfile : std::int32_t {
    ChangeName = 1,
    ChangeIcon = 2,
};

// The player's lifetime achievement counters, inside the user save: what the total challenges and the
// collection book read. Nothing here saves; whoever changes a counter saves the user save.
class AchievementSave {
public:
    // A count per id, capped at 1,999,999,999.
    class AchievementData {
    public:
        static constexpr std::int32_t _max = 1999999999;

        void IncrementCount(std::int32_t id);
        // 0 for an id never counted.
        std::int32_t GetCount(std::int32_t id) const;
        // The sum of every count, held at the 32-bit maximum should it pass it.
        std::int32_t GetSum() const;
        void Clear(std::int32_t id) { _count.erase(id); }
        const engine::OrderedMap<std::int32_t, std::int32_t>& Counts() const { return _count; }

        bool operator==(const AchievementData&) const = default;

    private:
        friend class AchievementSave_AchievementDataFormatter;
        engine::OrderedMap<std::int32_t, std::int32_t> _count;
    };

    // A count per pair of ids: a counter per primary key.
    class AchievementDictionary {
    public:
        void IncrementCount(std::int32_t primaryKey, std::int32_t secondaryKey);
        std::int32_t GetCount(std::int32_t primaryKey, std::int32_t secondaryKey) const;
        // The counts under the primary key summed; 0 when it is absent.
        std::int32_t GetSum(std::int32_t primaryKey) const;
        void Clear() { _data.clear(); }
        const engine::OrderedMap<std::int32_t, AchievementData>& Data() const { return _data; }

        bool operator==(const AchievementDictionary&) const = default;

    private:
        friend class AchievementSave_AchievementDictionaryFormatter;
        engine::OrderedMap<std::int32_t, AchievementData> _data;
    };

    // In stored order. A counter map that a stored record lacks (an older, shorter form) or holds as nil
    // reads as empty.
    AchievementDictionary PuzzlePlayCount;        // plays per (key, id); nobody sends PuzzlePlay
    std::int32_t PuzzleContinuousClearCount = 0;  // clears since the last give-up
    AchievementData BoosterUseCount;              // per booster type
    AchievementData BoosterPurchaseCount;         // booster units bought, per booster item id
    bool MapPinchOut = false;
    AchievementDictionary PuzzleClearCount;  // clears per spot, split by the player level after the clear
    bool ChangePlayerName = false;
    bool ChangePlayerIcon = false;
    std::shared_ptr<AchievementData> QuestClearCount;  // never created; always stored as nil
    AchievementData ReceivedCharacterReward;           // per resident reward row
    AchievementData FoundPuzzleItem;                   // puzzle items ever found, 1 each
    std::int32_t OpenTreasure = 0;
    AchievementData OpenTrunk;  // per owner: 1 the player's own trunk, 2 a friend's
    bool DecoEdit = false;
    std::int32_t DecoPlacementCount = 0;  // decos in the last saved town layout
};

// Saved form: an array of the 15 members in declaration order.
class AchievementSaveFormatter final : public engine::codec::ArrayRecordFormatter<AchievementSave> {
public:
    AchievementSaveFormatter();
};

// Saved form: [map of id to count].
class AchievementSave_AchievementDataFormatter final
    : public engine::codec::ArrayRecordFormatter<AchievementSave::AchievementData> {
public:
    AchievementSave_AchievementDataFormatter();
};

// Saved form: [map of primary key to counter].
class AchievementSave_AchievementDictionaryFormatter final
    : public engine::codec::ArrayRecordFormatter<AchievementSave::AchievementDictionary> {
public:
    AchievementSave_AchievementDictionaryFormatter();
};
