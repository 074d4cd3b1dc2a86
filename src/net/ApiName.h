/*
 * Gives each endpoint a fixed number, used as the key for its method, path and name in the
 * registry. Each value is written out, so inserting a member does not renumber the rest. A new
 * member also needs a row in the registry's table, or looking it up fails like an unknown value.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace Tarka::Network {

// The game server's endpoints. The values are stable: 12 and 13 are unused.
enum class ApiName : int32_t {
    AccountRegister = 0,
    AccountLogin = 1,
    AccountLogout = 2,
    AccountBackup = 3,
    AccountWhoami = 4,
    AccountHello = 5,
    AccountHelloMysql = 6,
    AccountFailed = 7,
    HomeGet = 8,
    CouponList = 9,
    CouponReceive = 10,
    CouponGetHistory = 11,
    // Continues at 14, so a value from here on is two more than the endpoint's position in the
    // registry.
    MigrationGet = 14,
    MigrationUpdate = 15,
    MigrationMigrateStrict = 16,
    MigrationCancel = 17,
    VirtualCurrencyList = 18,
    DatatableGet = 19,
    EventGetDailyEvent = 20,
    EventOpenDailyEvent = 21,
    TapjoyIos = 22,
    TapjoyAndroid = 23,
    CampaignAchieve = 24,
    RankingGet = 25,
    RankingUpdate = 26,
    ResidentUpdate = 27,
    ProfileGet = 28,
    ProfileUpdate = 29,
    ProfileLevelUp = 30,
    UserFollow = 31,
    UserUnfollow = 32,
    UserSearch = 33,
    UserRecommended = 34,
    ItemUpdate = 35,
    ItemGet = 36,
    GachaGet = 37,
    GachaDraw = 38,
    ChallengeStatus = 39,
    ChallengeReceiveTotal = 40,
    ChallengeReceiveDaily = 41,
    ChallengeReceiveWeekly = 42,
    ShopBuy = 43,
    QuestGetStatus = 44,
    QuestComplete = 45,
    CollectionLocationUpdate = 46,
    CollectionPuzzleItemUpdate = 47,
    TrunkGetMyTrunk = 48,
    TrunkGetOtherTrunk = 49,
    TrunkBuyOtherTrunk = 50,
    HeartRecover = 51,
    SpotComplete = 52,
    // The highest value, from which the registry's lookup array takes its size; a member added
    // after it has to take over that role in ApiInfo.cpp.
    ItemDecoProduce = 53,
};

// The member's name as written above ("AccountLogin"); empty for a value that names no member.
std::string_view ToString(ApiName api);

}  // namespace Tarka::Network
