/*
 * Checks the endpoint registry and the error codes against tables of literal numbers and strings
 * kept in the test. Because the expected values are not derived from the enums, renumbering a
 * member or editing a path makes a test fail instead of changing both sides at once. The registry
 * is walked in parallel with its table, then values outside the enum are tried, and last the error
 * codes are compared and counted. An intended change to an endpoint or code therefore has to be
 * made here too.
 */
#include "net/ApiInfo.h"

#include <gtest/gtest.h>

#include <set>

#include "net/ApiErrorCode.h"

namespace Tarka::Network {
namespace {

// Holds the value as a plain int32_t rather than an ApiName, so that the enum's own numbering is
// under test.
struct RegistryRow {
    int32_t value;
    const char* name;
    ApiMethod method;
    const char* path;
};

using enum ApiMethod;

// The server's table, written out independently of the registry's source.
const RegistryRow kExpected[] = {
    {0, "AccountRegister", Post, "/register"},
    {1, "AccountLogin", Post, "/login"},
    {2, "AccountLogout", Post, "/logout"},
    {3, "AccountBackup", Post, "/backup"},
    {4, "AccountWhoami", Get, "/whoami"},
    {5, "AccountHello", Get, "/hello"},
    {6, "AccountHelloMysql", Get, "/hello/mysql"},
    {7, "AccountFailed", Get, "/failed"},
    {8, "HomeGet", Get, "/home"},
    {9, "CouponList", Get, "/coupon"},
    {10, "CouponReceive", Post, "/coupon/receive"},
    {11, "CouponGetHistory", Get, "/coupon/history"},
    {14, "MigrationGet", Get, "/migration"},
    {15, "MigrationUpdate", Post, "/migration/update"},
    {16, "MigrationMigrateStrict", Post, "/migration/migrate_strict"},
    {17, "MigrationCancel", Post, "/migration/cancel"},
    {18, "VirtualCurrencyList", Get, "/virtual_currency/list"},
    {19, "DatatableGet", Get, "/datatable"},
    {20, "EventGetDailyEvent", Get, "/event/daily"},
    {21, "EventOpenDailyEvent", Post, "/event/daily/open"},
    {22, "TapjoyIos", Get, "/tapjoy/ios"},
    {23, "TapjoyAndroid", Get, "/tapjoy/android"},
    {24, "CampaignAchieve", Post, "/campaign/achieve"},
    {25, "RankingGet", Get, "/ranking"},
    {26, "RankingUpdate", Post, "/ranking/update"},
    {27, "ResidentUpdate", Post, "/resident/update"},
    {28, "ProfileGet", Get, "/profile"},
    {29, "ProfileUpdate", Post, "/profile/update"},
    {30, "ProfileLevelUp", Post, "/profile/levelup"},
    {31, "UserFollow", Post, "/follow"},
    {32, "UserUnfollow", Post, "/unfollow"},
    {33, "UserSearch", Get, "/search"},
    {34, "UserRecommended", Get, "/recommended"},
    {35, "ItemUpdate", Post, "/item/update"},
    {36, "ItemGet", Get, "/item"},
    {37, "GachaGet", Get, "/gacha"},
    {38, "GachaDraw", Post, "/gacha/draw"},
    {39, "ChallengeStatus", Get, "/challenge/status"},
    {40, "ChallengeReceiveTotal", Post, "/challenge/receive/total"},
    {41, "ChallengeReceiveDaily", Post, "/challenge/receive/daily"},
    {42, "ChallengeReceiveWeekly", Post, "/challenge/receive/weekly"},
    {43, "ShopBuy", Post, "/shop/buy"},
    {44, "QuestGetStatus", Get, "/quest/status"},
    {45, "QuestComplete", Post, "/quest/complete"},
    {46, "CollectionLocationUpdate", Post, "/collection/location/update"},
    {47, "CollectionPuzzleItemUpdate", Post, "/collection/puzzle_item/update"},
    {48, "TrunkGetMyTrunk", Post, "/trunk/my/get"},
    {49, "TrunkGetOtherTrunk", Post, "/trunk/others/get"},
    {50, "TrunkBuyOtherTrunk", Post, "/trunk/others/buy"},
    {51, "HeartRecover", Post, "/heart/recover"},
    {52, "SpotComplete", Post, "/spot/complete"},
    {53, "ItemDecoProduce", Post, "/deco/produce"},
};

TEST(ApiInfoTest, RegistryHoldsEveryEndpointInValueOrderWithItsMethodAndPath) {
    const auto& registry = ApiInfo::ApiRegistry();
    // ASSERT rather than EXPECT: the loop indexes kExpected with the registry's indexes, so a
    // longer registry would read past the end of the table if the test went on. Both sides hold 52
    // rows, the values 0 to 53 without 12 and 13.
    ASSERT_EQ(registry.size(), std::size(kExpected));
    for (std::size_t i = 0; i < registry.size(); ++i) {
        const RegistryRow& row = kExpected[i];
        // Adds the endpoint's name to any failure in this pass, since the comparisons below would
        // otherwise not say which row was wrong.
        SCOPED_TRACE(row.name);
        const auto& [api, info] = registry[i];
        EXPECT_EQ(static_cast<int32_t>(api), row.value);
        // ToString gives a string_view, so this compares characters and not the addresses of two
        // literals.
        EXPECT_EQ(ToString(api), row.name);
        EXPECT_EQ(info.method, row.method);
        EXPECT_EQ(info.path, row.path);
        // Compares addresses, which shows that Of returns the registry's own entry and not an
        // equal copy. It also checks the value-to-position mapping: for value 14 the lookup has to
        // land on index 12.
        EXPECT_EQ(&ApiInfo::Of(api), &info);
    }
}

TEST(ApiInfoTest, ValuesThatNameNoEndpointAreRefused) {
    // Covers each way to miss: -1 lies below the range, 12 and 13 are the gap inside it, and 54 is
    // the first value past the last endpoint. Casting them is well defined because ApiName has a
    // fixed underlying type.
    for (int32_t value : {-1, 12, 13, 54}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(ApiInfo::Of(static_cast<ApiName>(value)), std::out_of_range);
        // The same values that make Of throw must give an empty name here, without an exception.
        EXPECT_EQ(ToString(static_cast<ApiName>(value)), "");
    }
}

TEST(ApiErrorCodeTest, CodesCarryTheServersNumbers) {
    // Pairs every enumerator with a literal number, so a change to one in the header shows up as a
    // mismatch.
    const std::pair<ApiErrorCode, int32_t> codes[] = {
        {ApiErrorCode::RequestHeaderHashValidationFailed, 1001},
        {ApiErrorCode::RequestSchemaValidationFailed, 1002},
        {ApiErrorCode::ResponseSchemaValidationFailed, 1003},
        {ApiErrorCode::VirtualCurrencyNotEnough, 1101},
        {ApiErrorCode::BetaClosed, 1201},
        {ApiErrorCode::MigrationFailed, 2011},
        {ApiErrorCode::MigrationToOlderVersion, 2012},
        {ApiErrorCode::MigrationToOlderSessionKey, 2013},
        {ApiErrorCode::InvalidVirtualCurrencyIncrementType, 2021},
        {ApiErrorCode::InvalidVirtualCurrencyDecrementType, 2022},
        {ApiErrorCode::TapjoyFailed, 2031},
        {ApiErrorCode::TooManyDatatableAccess, 2041},
        {ApiErrorCode::DatatableNotFound, 2051},
        {ApiErrorCode::DatatableRecordNotFound, 2052},
        {ApiErrorCode::Censored, 2061},
        {ApiErrorCode::Banned, 2062},
        {ApiErrorCode::NotJoinToRankingGroup, 2071},
        {ApiErrorCode::RankingUnavailable, 2072},
        {ApiErrorCode::InvalidItemType, 2081},
        {ApiErrorCode::MaxFollowingExceeded, 2091},
        {ApiErrorCode::AlreadyFollowed, 2092},
        {ApiErrorCode::InvalidFollowingTarget, 2093},
        {ApiErrorCode::UserIdNotFound, 2101},
        {ApiErrorCode::GachaEventNotFound, 2121},
        {ApiErrorCode::GachaEventAlreadyGone, 2122},
        {ApiErrorCode::ItemDecrementFailed, 2131},
        {ApiErrorCode::VirtualCurrencyChangesFailed, 2132},
        {ApiErrorCode::UnknownChallenge, 2141},
        {ApiErrorCode::ChallengeAlreadyCompleted, 2142},
        {ApiErrorCode::UnknownChallengeReward, 2143},
        {ApiErrorCode::UnknownShopId, 2151},
        {ApiErrorCode::UnknownItem, 2161},
        {ApiErrorCode::UnknownQuest, 2171},
        {ApiErrorCode::QuestAlreadyCompleted, 2172},
        {ApiErrorCode::TrunkOpenLimitExceeded, 2181},
        {ApiErrorCode::UnknownSpotDropGroup, 2191},
        {ApiErrorCode::UnknownSpotTreasureGroup, 2192},
        {ApiErrorCode::InvalidSpotCompletionReward, 2193},
        {ApiErrorCode::SpotCompletionTimestampIsDuplicated, 2194},
        {ApiErrorCode::UnknownDecoProduction, 2201},
        {ApiErrorCode::DecoProductionNotReady, 2202},
        {ApiErrorCode::ProfileNotFound, 2211},
    };
    // A set drops duplicates, so its final size counts distinct numbers rather than rows.
    std::set<int32_t> seen;
    for (const auto& [code, number] : codes) {
        EXPECT_EQ(static_cast<int32_t>(code), number);
        seen.insert(number);
    }
    // The list has 42 rows, so this fails if a row is removed or if two rows share a number.
    // Adding a code means adding its row and raising this count.
    EXPECT_EQ(seen.size(), 42u);
}

}  // namespace
}  // namespace Tarka::Network
