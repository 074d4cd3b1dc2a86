/*
 * Describes a row of the challenge table and the numbers its type columns use. The row keeps those
 * columns as plain int32_t, so code that wants the enums has to convert. Through the
 * IDatatableRecord overrides, a table can handle the row by key, dates and priority without
 * knowing its other columns, while the formatter maps it to and from named columns.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// How often a challenge comes.
enum class ChallengeIntervalType : int32_t {
    Daily = 1,
    Weekly = 2,
    Total = 3,
    Limited = 4,
};

// The counter that measures a challenge's progress.
enum class ChallengeType : int32_t {
    // The values are written out because rows carry the number itself: renumbering an entry would
    // change what existing rows mean.
    PuzzleContinuousClear = 1,
    UseBooster = 2,
    PurchaseBooster = 3,
    DoQuest = 4,
    MapPinchOut = 5,
    UserLevel = 6,
    PuzzleClearCount = 7,
    ChangePlayerName = 8,
    ChangePlayerIcon = 9,
    CharacterTap = 10,
    SpecificChallengeClear = 11,
    FollowCount = 12,
    DecoEdit = 13,
    DecoPlacement = 14,
    CollectionRegistration = 15,
    GachaPlay = 16,
    EventPointAchievement = 17,
    TreasureOpen = 18,
    TrunkOpen = 19,
    // The daily counters start at 100, apart from the run that ends at 19, so either group can
    // grow without moving the other.
    DailyPuzzleClear = 100,
    DailyGainXp = 101,
    DailyRemainClearTime = 102,
    DailyUseBooster = 103,
    DailyTreasureOpen = 104,
    DailyTrunkOpen = 105,
};

// One challenge: how often it comes, the counter and goal that complete it, and its reward.
class ChallengeMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "challenge";

    int32_t id = 0;
    // A ChallengeIntervalType as a number; nothing here rejects a value outside the enum.
    int32_t challenge_interval_type = 0;
    int32_t priority = 0;
    int32_t challenge_group = 0;
    int32_t challenge_conditions = 0;
    int32_t challenge_type = 0;
    int32_t target_id = 0;
    int32_t target_count = 0;
    int32_t reward_item_id = 0;
    int32_t reward_count = 0;
    int32_t open_date = 0;
    int32_t close_date = 0;
    int32_t beginner = 0;

    ChallengeMaster() = default;
    ChallengeMaster(int32_t id, int32_t challenge_interval_type, int32_t priority, int32_t challenge_group,
                    int32_t challenge_conditions, int32_t challenge_type, int32_t target_id,
                    int32_t target_count, int32_t reward_item_id, int32_t reward_count, int32_t open_date,
                    int32_t close_date, int32_t beginner);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return open_date; }
    // Passes on the row's own end, unlike BannerMaster, which answers 0.
    int32_t CloseDate() const override { return close_date; }
    int32_t Priority() const override { return priority; }
};

// The challenge row as a map from column names to values, written in column order.
class ChallengeMasterFormatter final : public engine::codec::MapRecordFormatter<ChallengeMaster> {
public:
    ChallengeMasterFormatter();
};
