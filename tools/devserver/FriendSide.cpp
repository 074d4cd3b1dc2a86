/*
 * Answers the friend endpoints of the development server: a fixed cast of players that an account
 * can follow, unfollow, search for and be recommended, and friend trunks it can open for items.
 * Install registers a handler per endpoint, and a shared wrapper turns the session into a user id
 * or replies 401 before the method runs. Per-account state, made on first use, holds whom the
 * account follows, how many trunks it opened and which trunk row comes next; it is read and
 * changed under one mutex. Items and rubies are kept in the ledger passed to the constructor, so
 * trunk rewards join whatever else the account was given.
 */
#include "devserver/FriendSide.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "devserver/ItemLedger.h"
#include "devserver/MasterFixture.h"
#include "net/ApiName.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;
using Tarka::Network::ApiName;

// Whom a new account follows and who follows it; Briony stands in both lists.
constexpr std::int32_t kStartFollowing[] = {200001, 200002};
constexpr std::int32_t kFollowers[] = {200002, 200003, 200004, 200005};

// Refusals made here share status 400 and differ by code; the missing session (401) and broken
// table data (500) are built separately.
ScriptedReply Refuse(int code, std::string name, std::string message) {
    return ScriptedReply::Error(400, code, std::move(name), std::move(message));
}

// Accepts the text only if all of it is one number in range: "12x" stops early, "99999999999"
// overflows and "" has no digits, and each gives nullopt.
std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<std::int32_t> UserIdOf(std::string_view body) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so falls into the same refusal as a wrong shape.
    const Json request = Json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("user_id") || !request["user_id"].is_number_integer())
        return std::nullopt;
    // Read as 64 bits and checked before narrowing; otherwise 4295167297 would wrap round to
    // 200001 and name a real player.
    const auto id = request["user_id"].get<std::int64_t>();
    if (id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(id);
}

// The pointer leads into the static cast, so it stays valid after the call; null means no such
// player.
const FriendSide::Player* Find(std::int32_t id) {
    for (const FriendSide::Player& player : FriendSide::Cast()) {
        if (player.id == id) return &player;
    }
    return nullptr;
}

// A missing file, malformed JSON and a table that is not an array all come back as an empty array,
// so callers have one case to check.
Json ReadTable(const char* name) {
    std::ifstream in(MasterFixture::DefaultTablesFolder() / (std::string(name) + ".json"));
    Json table = Json::parse(in, nullptr, false);
    return table.is_array() ? table : Json::array();
}

}  // namespace

FriendSide::FriendSide(ItemLedger& items) : _items(items) {}

const std::vector<FriendSide::Player>& FriendSide::Cast() {
    static const std::vector<Player> cast = {
        {200001, "Alder", 2, 12, true}, {200002, "Briony", 3, 8, false}, {200003, "Caspian", 1, 20, true},
        {200004, "Dunya", 4, 5, false}, {200005, "Elowen", 2, 15, true}, {200006, "Fenwick", 5, 3, false},
        {200007, "Greer", 1, 30, true},
    };
    return cast;
}

// The handlers keep references to the server and to this object, so both must still exist whenever
// a request is served.
void FriendSide::Install(DevServer& server) {
    const auto forAccount = [&server](auto answer) {
        return [&server, answer](const RecordedRequest& request) {
            // Looked up again for each request, so an answer can count on having a session's user
            // id.
            const std::optional<std::int32_t> userId = server.SessionUser(request);
            if (!userId) return ScriptedReply::Error(401, 2101, "UserIdNotFound", "no session");
            return answer(*userId, request);
        };
    };
    server.SetHandler(ApiName::UserRecommended, forAccount([this](std::int32_t id, const RecordedRequest&) {
                          return Recommended(id);
                      }));
    server.SetHandler(ApiName::UserSearch,
                      forAccount([this](std::int32_t id, const RecordedRequest& request) {
                          return Search(id, request.query);
                      }));
    server.SetHandler(ApiName::UserFollow,
                      forAccount([this](std::int32_t id, const RecordedRequest& request) {
                          return Follow(id, request.body);
                      }));
    server.SetHandler(ApiName::UserUnfollow,
                      forAccount([this](std::int32_t id, const RecordedRequest& request) {
                          return Unfollow(id, request.body);
                      }));
    // The free and the paid opening share one method and differ only in the flag.
    server.SetHandler(
        ApiName::TrunkGetOtherTrunk,
        forAccount([this](std::int32_t id, const RecordedRequest&) { return OpenTrunk(id, false); }));
    server.SetHandler(
        ApiName::TrunkBuyOtherTrunk,
        forAccount([this](std::int32_t id, const RecordedRequest&) { return OpenTrunk(id, true); }));
    server.SetHandler(ApiName::HomeGet, forAccount([this](std::int32_t id, const RecordedRequest&) {
                          Json home = {{"now", static_cast<std::int64_t>(std::time(nullptr))}};
                          AddHomeFields(id, home);
                          return ScriptedReply::Ok(home.dump());
                      }));
}

// Call with _mutex held, and use the reference only while holding it. The starting follows are
// inserted only when the account is first made, so someone unfollowed later does not come back.
FriendSide::Account& FriendSide::AccountOf(std::int32_t userId) {
    auto [it, added] = _accounts.try_emplace(userId);
    if (added) it->second.following.insert(std::begin(kStartFollowing), std::end(kStartFollowing));
    return it->second;
}

bool FriendSide::FollowedBy(std::int32_t playerId) const {
    return std::ranges::find(kFollowers, playerId) != std::end(kFollowers);
}

// "following" depends on the account, while "followed_by" comes from the fixed list and is the
// same for every account.
Json FriendSide::Entry(const Player& player, const Account& account) const {
    return Json{{"user_id", player.id},
                {"user_name", player.name},
                {"user_icon", player.icon},
                {"user_level", player.level},
                {"following", account.following.contains(player.id)},
                {"followed_by", FollowedBy(player.id)},
                {"trunk", player.trunk}};
}

ScriptedReply FriendSide::Recommended(std::int32_t userId) {
    std::lock_guard lock(_mutex);
    const Account& account = AccountOf(userId);
    Json list = Json::array();
    // A new account follows 200001 and 200002, so it is offered the other five; following one of
    // them takes it off the list.
    for (const Player& player : Cast()) {
        if (!account.following.contains(player.id)) list.push_back(Entry(player, account));
    }
    return ScriptedReply::Ok(Json{{"recommended", list}}.dump());
}

ScriptedReply FriendSide::Search(std::int32_t userId, std::string_view query) {
    constexpr std::string_view key = "user_id=";
    // The query must start with the key and hold nothing but the number after it: "user_id=200003"
    // works, "user_id=200003&x=1" is refused with 1002.
    const std::optional<std::int32_t> id =
        query.starts_with(key) ? ParseDecimal(query.substr(key.size())) : std::nullopt;
    if (!id) return Refuse(1002, "RequestSchemaValidationFailed", "search needs the integer user_id");
    const Player* player = Find(*id);
    if (!player) return Refuse(2101, "UserIdNotFound", "no such player");
    std::lock_guard lock(_mutex);
    Json found = Entry(*player, AccountOf(userId));
    // A search result has the same fields as a list entry except this one.
    found.erase("trunk");
    return ScriptedReply::Ok(found.dump());
}

ScriptedReply FriendSide::Follow(std::int32_t userId, std::string_view body) {
    const std::optional<std::int32_t> id = UserIdOf(body);
    if (!id) return Refuse(1002, "RequestSchemaValidationFailed", "follow needs the integer user_id");
    if (!Find(*id)) return Refuse(2093, "InvalidFollowingTarget", "no such player to follow");
    std::lock_guard lock(_mutex);
    // insert reports false in second when the id was already in the set, so one step both tests
    // and follows.
    if (!AccountOf(userId).following.insert(*id).second)
        return Refuse(2092, "AlreadyFollowed", "this player is followed already");
    return ScriptedReply::Ok(Json{{"user_id", *id}}.dump());
}

ScriptedReply FriendSide::Unfollow(std::int32_t userId, std::string_view body) {
    const std::optional<std::int32_t> id = UserIdOf(body);
    if (!id) return Refuse(1002, "RequestSchemaValidationFailed", "unfollow needs the integer user_id");
    std::lock_guard lock(_mutex);
    // erase returns 0 when nothing was removed, which also covers ids outside the cast, so no
    // separate lookup is needed.
    if (AccountOf(userId).following.erase(*id) == 0)
        return Refuse(2093, "InvalidFollowingTarget", "this player is not followed");
    return ScriptedReply::Ok(Json{{"user_id", *id}}.dump());
}

ScriptedReply FriendSide::OpenTrunk(std::int32_t userId, bool paid) {
    // Both tables are read once, at the first opening, so edits to the files take effect only
    // after a restart.
    static const Json rows = ReadTable("trunk_item");
    static const Json items = ReadTable("item");
    if (rows.empty()) return ScriptedReply::Error(500, 0, "InternalServerError", "no trunk rows");

    std::lock_guard lock(_mutex);
    Account& account = AccountOf(userId);
    // Free and paid openings count towards the same limit, and it is checked before payment so
    // that a refused opening costs nothing.
    if (account.othersOpened >= OthersTrunkLimit)
        return Refuse(2181, "TrunkOpenLimitExceeded", "no friend trunk openings left today");
    if (paid) {
        const Json set = _items.ItemSet(userId);
        // The item set is keyed by type and then id, both as strings; rubies are type 1, id 0. An
        // account without such an entry counts as having 0.
        const Json rubies = set["contents"].value("1", Json::object()).value("0", Json(0));
        // A balance equal to the price is enough. The price is then taken by receiving a negative
        // amount.
        if (!rubies.is_number_integer() || rubies.get<std::int32_t>() < PaidTrunkRubies)
            return Refuse(1101, "VirtualCurrencyNotEnough", "a paid opening costs 5 rubies");
        (void)_items.Receive(userId, 1, 0, -PaidTrunkRubies);
    }
    // Rows are handed out in turn for each account, starting again after the last: three rows give
    // 0, 1, 2, 0. The empty table was ruled out above, so the remainder is defined.
    const Json& row = rows[static_cast<std::size_t>(account.nextTrunkRow) % rows.size()];
    account.nextTrunkRow = (account.nextTrunkRow + 1) % static_cast<std::int32_t>(rows.size());
    const Json* item = nullptr;
    for (const Json& candidate : items) {
        // The two defaults differ on purpose of matching: an item without an id reads as 0 and a
        // row without an item_id as -1, so the two never pair up.
        if (candidate.value("id", 0) == row.value("item_id", -1)) item = &candidate;
    }
    if (!item) return ScriptedReply::Error(500, 0, "InternalServerError", "a trunk row names no item");
    const std::int32_t type = item->value("item_type", 0);
    const std::int32_t id = item->value("item_number", 0);
    const std::int32_t amount = row.value("count", 0);
    (void)_items.Receive(userId, type, id, amount);
    // Reached only once the reward has been given, so an opening that ends in an error does not
    // use up the limit.
    ++account.othersOpened;
    // The item set is read after the reward was received, so it already includes it. For type 1
    // the result reports extra_type_id 0 whatever number the item has.
    return ScriptedReply::Ok(
        Json{{"item", _items.ItemSet(userId)},
             {"result", {{"type_id", type}, {"extra_type_id", type == 1 ? 0 : id}, {"amount", amount}}}}
            .dump());
}

// Adds to the object the caller has begun and leaves its other fields alone. It takes the lock
// itself, so it must not be called with _mutex held.
void FriendSide::AddHomeFields(std::int32_t userId, Json& home) {
    std::lock_guard lock(_mutex);
    const Account& account = AccountOf(userId);
    Json following = Json::array();
    for (const Player& player : Cast()) {
        if (account.following.contains(player.id)) following.push_back(Entry(player, account));
    }
    Json followers = Json::array();
    // Followers appear in the order of the fixed list, the followed players in the order of the
    // cast. At the start 200002 is in both.
    for (std::int32_t id : kFollowers) {
        if (const Player* player = Find(id)) followers.push_back(Entry(*player, account));
    }
    home["following"] = following;
    home["followers"] = followers;
    home["trunk_status"]["others"] = {{"opened", account.othersOpened}, {"limit", OthersTrunkLimit}};
}

}  // namespace devserver
