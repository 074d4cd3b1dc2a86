/*
 * Turns one constant table of endpoints into a registry that is looked up by enum value. The first
 * lookup of an in-range value, or the first call of ApiRegistry, builds the registry: a list in
 * table order plus an array that maps each enum value to its position in that list. Of and
 * ToString both go through PositionOf, then read the registry or the constant table at the same
 * position. This works because the build adds exactly one registry entry per table row, in order.
 */
#include "net/ApiInfo.h"

#include <array>
#include <optional>
#include <stdexcept>

namespace Tarka::Network {

namespace {

// Uses string_view so that the table can be constexpr; the views point at string literals, which
// live as long as the program.
struct Entry {
    ApiName api;
    std::string_view name;
    ApiMethod method;
    std::string_view path;
};

using enum ApiMethod;

// One row per endpoint, in value order: the registry and the member names both come from here.
constexpr Entry kEntries[] = {
    {ApiName::AccountRegister, "AccountRegister", Post, "/register"},
    {ApiName::AccountLogin, "AccountLogin", Post, "/login"},
    {ApiName::AccountLogout, "AccountLogout", Post, "/logout"},
    {ApiName::AccountBackup, "AccountBackup", Post, "/backup"},
    {ApiName::AccountWhoami, "AccountWhoami", Get, "/whoami"},
    {ApiName::AccountHello, "AccountHello", Get, "/hello"},
    {ApiName::AccountHelloMysql, "AccountHelloMysql", Get, "/hello/mysql"},
    {ApiName::AccountFailed, "AccountFailed", Get, "/failed"},
    {ApiName::HomeGet, "HomeGet", Get, "/home"},
    {ApiName::CouponList, "CouponList", Get, "/coupon"},
    {ApiName::CouponReceive, "CouponReceive", Post, "/coupon/receive"},
    {ApiName::CouponGetHistory, "CouponGetHistory", Get, "/coupon/history"},
    {ApiName::MigrationGet, "MigrationGet", Get, "/migration"},
    {ApiName::MigrationUpdate, "MigrationUpdate", Post, "/migration/update"},
    {ApiName::MigrationMigrateStrict, "MigrationMigrateStrict", Post, "/migration/migrate_strict"},
    {ApiName::MigrationCancel, "MigrationCancel", Post, "/migration/cancel"},
    {ApiName::VirtualCurrencyList, "VirtualCurrencyList", Get, "/virtual_currency/list"},
    {ApiName::DatatableGet, "DatatableGet", Get, "/datatable"},
    {ApiName::EventGetDailyEvent, "EventGetDailyEvent", Get, "/event/daily"},
    {ApiName::EventOpenDailyEvent, "EventOpenDailyEvent", Post, "/event/daily/open"},
    {ApiName::TapjoyIos, "TapjoyIos", Get, "/tapjoy/ios"},
    {ApiName::TapjoyAndroid, "TapjoyAndroid", Get, "/tapjoy/android"},
    {ApiName::CampaignAchieve, "CampaignAchieve", Post, "/campaign/achieve"},
    {ApiName::RankingGet, "RankingGet", Get, "/ranking"},
    {ApiName::RankingUpdate, "RankingUpdate", Post, "/ranking/update"},
    {ApiName::ResidentUpdate, "ResidentUpdate", Post, "/resident/update"},
    {ApiName::ProfileGet, "ProfileGet", Get, "/profile"},
    {ApiName::ProfileUpdate, "ProfileUpdate", Post, "/profile/update"},
    {ApiName::ProfileLevelUp, "ProfileLevelUp", Post, "/profile/levelup"},
    {ApiName::UserFollow, "UserFollow", Post, "/follow"},
    {ApiName::UserUnfollow, "UserUnfollow", Post, "/unfollow"},
    {ApiName::UserSearch, "UserSearch", Get, "/search"},
    {ApiName::UserRecommended, "UserRecommended", Get, "/recommended"},
    {ApiName::ItemUpdate, "ItemUpdate", Post, "/item/update"},
    {ApiName::ItemGet, "ItemGet", Get, "/item"},
    {ApiName::GachaGet, "GachaGet", Get, "/gacha"},
    {ApiName::GachaDraw, "GachaDraw", Post, "/gacha/draw"},
    {ApiName::ChallengeStatus, "ChallengeStatus", Get, "/challenge/status"},
    {ApiName::ChallengeReceiveTotal, "ChallengeReceiveTotal", Post, "/challenge/receive/total"},
    {ApiName::ChallengeReceiveDaily, "ChallengeReceiveDaily", Post, "/challenge/receive/daily"},
    {ApiName::ChallengeReceiveWeekly, "ChallengeReceiveWeekly", Post, "/challenge/receive/weekly"},
    {ApiName::ShopBuy, "ShopBuy", Post, "/shop/buy"},
    {ApiName::QuestGetStatus, "QuestGetStatus", Get, "/quest/status"},
    {ApiName::QuestComplete, "QuestComplete", Post, "/quest/complete"},
    {ApiName::CollectionLocationUpdate, "CollectionLocationUpdate", Post, "/collection/location/update"},
    {ApiName::CollectionPuzzleItemUpdate, "CollectionPuzzleItemUpdate", Post,
     "/collection/puzzle_item/update"},
    {ApiName::TrunkGetMyTrunk, "TrunkGetMyTrunk", Post, "/trunk/my/get"},
    {ApiName::TrunkGetOtherTrunk, "TrunkGetOtherTrunk", Post, "/trunk/others/get"},
    {ApiName::TrunkBuyOtherTrunk, "TrunkBuyOtherTrunk", Post, "/trunk/others/buy"},
    {ApiName::HeartRecover, "HeartRecover", Post, "/heart/recover"},
    {ApiName::SpotComplete, "SpotComplete", Post, "/spot/complete"},
    {ApiName::ItemDecoProduce, "ItemDecoProduce", Post, "/deco/produce"},
};

// One slot for each value from 0 to the highest, here 53 + 1 = 54, unused values included. The
// member named here must be the one with the greatest value: a row with a larger value would index
// past the end of positions.
constexpr std::size_t kSlots = static_cast<std::size_t>(ApiName::ItemDecoProduce) + 1;

// The registry in kEntries order, with each value's position in it (or none for an unused value).
struct Registry {
    std::vector<std::pair<ApiName, ApiInfo>> entries;
    // Values and positions drift apart after the unused 12 and 13: MigrationGet has value 14 but
    // position 12, and ItemDecoProduce has value 53 but position 51. Slots 12 and 13 stay empty.
    std::array<std::optional<std::size_t>, kSlots> positions{};
};

const Registry& GetRegistry() {
    // A function-local static is initialised once, on first use, even when several threads arrive
    // together. As it is const afterwards, references into it stay valid and reads need no lock.
    static const Registry registry = [] {
        Registry out;
        out.entries.reserve(std::size(kEntries));
        for (const Entry& entry : kEntries) {
            // Must come before the emplace_back: the size at this moment is the index that the new
            // entry is about to take.
            out.positions[static_cast<std::size_t>(entry.api)] = out.entries.size();
            out.entries.emplace_back(entry.api, ApiInfo(entry.method, std::string(entry.path)));
        }
        return out;
    }();
    return registry;
}

std::optional<std::size_t> PositionOf(ApiName api) {
    // A negative value wraps to a huge unsigned number, so the single upper-bound test also
    // rejects -1. The values 12 and 13 pass the test but find an empty slot, so both cases end as
    // nullopt.
    const auto index = static_cast<std::size_t>(api);
    return index < kSlots ? GetRegistry().positions[index] : std::nullopt;
}

}  // namespace

const std::vector<std::pair<ApiName, ApiInfo>>& ApiInfo::ApiRegistry() {
    return GetRegistry().entries;
}

const ApiInfo& ApiInfo::Of(ApiName api) {
    const std::optional<std::size_t> position = PositionOf(api);
    if (!position) {
        // The message gives the number because such a value has no name to print.
        throw std::out_of_range("no endpoint has the value " + std::to_string(static_cast<int32_t>(api)));
    }
    // Returns a reference into the shared registry, not a copy, so repeated calls for one endpoint
    // give the same object.
    return GetRegistry().entries[*position].second;
}

std::string_view ToString(ApiName api) {
    const std::optional<std::size_t> position = PositionOf(api);
    // Reads the name from kEntries, as ApiInfo does not store it. Unlike Of, an unknown value does
    // not throw here but gives an empty view, which suits logging.
    return position ? kEntries[*position].name : std::string_view();
}

}  // namespace Tarka::Network
