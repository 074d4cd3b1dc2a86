/*
 * Names the numbers that an error reply can carry, so that callers can compare against a member
 * rather than a bare number. ApiError keeps its code as int32_t, so a comparison needs a cast on
 * one side. The fixed int32_t underlying type makes casting an unlisted number well defined, so a
 * switch over this enum still needs a default branch.
 */
#pragma once

#include <cstdint>

namespace Tarka::Network {

// The codes of the server's error record. A code the client does not know still arrives as its number.
enum class ApiErrorCode : int32_t {
    // Each member states its number, so adding or reordering members never shifts another one's
    // value.
    RequestHeaderHashValidationFailed = 1001,
    RequestSchemaValidationFailed = 1002,
    ResponseSchemaValidationFailed = 1003,
    VirtualCurrencyNotEnough = 1101,
    BetaClosed = 1201,
    MigrationFailed = 2011,
    MigrationToOlderVersion = 2012,
    MigrationToOlderSessionKey = 2013,
    InvalidVirtualCurrencyIncrementType = 2021,
    InvalidVirtualCurrencyDecrementType = 2022,
    TapjoyFailed = 2031,
    TooManyDatatableAccess = 2041,
    DatatableNotFound = 2051,
    DatatableRecordNotFound = 2052,
    Censored = 2061,
    Banned = 2062,
    NotJoinToRankingGroup = 2071,
    RankingUnavailable = 2072,
    InvalidItemType = 2081,
    MaxFollowingExceeded = 2091,
    AlreadyFollowed = 2092,
    InvalidFollowingTarget = 2093,
    UserIdNotFound = 2101,
    // The numbers have gaps, here from 2101 to 2121, so they cannot serve as array indexes.
    GachaEventNotFound = 2121,
    GachaEventAlreadyGone = 2122,
    ItemDecrementFailed = 2131,
    VirtualCurrencyChangesFailed = 2132,
    UnknownChallenge = 2141,
    ChallengeAlreadyCompleted = 2142,
    UnknownChallengeReward = 2143,
    UnknownShopId = 2151,
    UnknownItem = 2161,
    UnknownQuest = 2171,
    QuestAlreadyCompleted = 2172,
    TrunkOpenLimitExceeded = 2181,
    UnknownSpotDropGroup = 2191,
    UnknownSpotTreasureGroup = 2192,
    InvalidSpotCompletionReward = 2193,
    SpotCompletionTimestampIsDuplicated = 2194,
    UnknownDecoProduction = 2201,
    DecoProductionNotReady = 2202,
    ProfileNotFound = 2211,
};

}  // namespace Tarka::Network
