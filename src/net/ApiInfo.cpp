#include "net/ApiInfo.h"

#include <array>
#include <stdexcept>

namespace Tarka::Network {

namespace {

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

constexpr std::size_t kSlots = static_cast<std::size_t>(ApiName::ItemDecoProduce) + 1;

const Entry* FindEntry(ApiName api) {
    static const std::array<const Entry*, kSlots> slots = [] {
        std::array<const Entry*, kSlots> out{};
        for (const Entry& entry : kEntries) out[static_cast<std::size_t>(entry.api)] = &entry;
        return out;
    }();
    const auto index = static_cast<std::size_t>(api);
    return index < kSlots ? slots[index] : nullptr;
}

struct Registry {
    std::vector<std::pair<ApiName, ApiInfo>> entries;
    std::array<const ApiInfo*, kSlots> slots{};
};

const Registry& GetRegistry() {
    static const Registry registry = [] {
        Registry out;
        out.entries.reserve(std::size(kEntries));
        for (const Entry& entry : kEntries) {
            out.entries.emplace_back(entry.api, ApiInfo(entry.method, std::string(entry.path)));
        }
        for (const auto& [api, info] : out.entries) out.slots[static_cast<std::size_t>(api)] = &info;
        return out;
    }();
    return registry;
}

}  // namespace

const std::vector<std::pair<ApiName, ApiInfo>>& ApiInfo::ApiRegistry() {
    return GetRegistry().entries;
}

const ApiInfo& ApiInfo::Of(ApiName api) {
    const auto index = static_cast<std::size_t>(api);
    const Registry& registry = GetRegistry();
    if (index >= kSlots || registry.slots[index] == nullptr) {
        throw std::out_of_range("no endpoint has the value " + std::to_string(static_cast<int32_t>(api)));
    }
    return *registry.slots[index];
}

std::string_view ToString(ApiName api) {
    const Entry* entry = FindEntry(api);
    return entry ? entry->name : std::string_view();
}

}  // namespace Tarka::Network
