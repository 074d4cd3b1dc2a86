/*
 * Keeps item counts, stamps and reported plays per account in memory, and answers reads, uploads,
 * puzzle reports and grants on them. Public methods take the one mutex and then work on the
 * account; the private helpers take no lock and rely on the caller holding it. Request bodies are
 * checked for shape and range before the lock, so a malformed one touches no account. Successful
 * requests answer with the entire item set, built while the lock is still held.
 */
#include "devserver/ItemLedger.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// The kinds whose totals an upload sets: those the client changes on its own.
constexpr std::string_view kUploadedKinds[] = {"2", "3", "4", "5", "6"};

bool IsUploadedKind(std::string_view kind) {
    for (std::string_view uploaded : kUploadedKinds) {
        if (kind == uploaded) return true;
    }
    return false;
}

// Accepts only text that is a number from end to end: "12ab" stops at the "a" and is refused, as
// are empty text and values beyond 32 bits. A leading minus is accepted, so callers check the
// range themselves.
std::optional<int32_t> ParseDecimal(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The value is read as 64 bits before the comparison, so 2147483648 is recognized as too large
// instead of being narrowed first.
bool IsInt32(const Json& value) {
    if (!value.is_number_integer()) return false;
    const auto number = value.get<int64_t>();
    return number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
}

ScriptedReply Refuse(int code, std::string name, std::string message) {
    return ScriptedReply::Error(400, code, std::move(name), std::move(message));
}

ScriptedReply BadRequest(std::string message) {
    return Refuse(1002, "RequestSchemaValidationFailed", std::move(message));
}

int32_t Now() {
    return static_cast<int32_t>(std::time(nullptr));
}

}  // namespace

// Creates the account on first use. The caller must hold _mutex; the reference stays valid when
// other accounts are added, because map nodes do not move.
ItemLedger::Account& ItemLedger::AccountOf(int32_t userId) {
    auto [it, added] = _accounts.try_emplace(userId);
    // A new player holds no rubies until the server grants some.
    if (added) it->second.contents["1"] = Json{{"0", 0}};
    return it->second;
}

Json ItemLedger::ItemSetOf(const Account& account) const {
    return Json{{"contents", account.contents},
                {"client_updated_at", account.clientUpdatedAt},
                {"server_updated_at", account.serverUpdatedAt}};
}

ScriptedReply ItemLedger::ItemReply(const Account& account) const {
    return ScriptedReply::Ok(Json{{"item", ItemSetOf(account)}}.dump());
}

ScriptedReply ItemLedger::Get(int32_t userId) {
    std::lock_guard lock(_mutex);
    return ItemReply(AccountOf(userId));
}

ScriptedReply ItemLedger::Update(int32_t userId, std::string_view body) {
    const Json request = Json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("item") || !request["item"].is_object())
        return BadRequest("item update needs an item set");
    const Json& item = request["item"];
    if (!item.contains("contents") || !item["contents"].is_object() || !item.contains("client_updated_at") ||
        !IsInt32(item["client_updated_at"]))
        return BadRequest("an item set needs contents and client_updated_at");

    // Checked whole before anything is taken over.
    for (const auto& [kind, counts] : item["contents"].items()) {
        const std::optional<int32_t> kindValue = ParseDecimal(kind);
        // Kinds 1 to 10 except 8 are accepted. Those the server keeps for itself pass as well, so
        // a client can send its whole set, but their counts are not stored below.
        if (!kindValue || *kindValue < 1 || *kindValue > 10 || *kindValue == 8)
            return Refuse(2081, "InvalidItemType", "no item kind " + kind);
        if (!counts.is_object()) return BadRequest("the counts of kind " + kind + " are not an object");
        for (const auto& [id, count] : counts.items()) {
            if (!ParseDecimal(id) || !IsInt32(count))
                return BadRequest("kind " + kind + " holds an entry that is not an id and a count");
            // Only uploaded kinds are tested for negative counts, as the others are not taken
            // over.
            if (IsUploadedKind(kind) && count.get<int32_t>() < 0)
                return Refuse(2131, "ItemDecrementFailed", "kind " + kind + " id " + id + " below 0");
        }
    }

    std::lock_guard lock(_mutex);
    Account& account = AccountOf(userId);
    for (const auto& [kind, counts] : item["contents"].items()) {
        // The whole kind is replaced, not merged: with {"0": 3, "1": 2} held, an upload of {"0":
        // 4} leaves only id 0. Kinds absent from the upload keep their counts.
        if (IsUploadedKind(kind)) account.contents[kind] = counts;
    }
    account.clientUpdatedAt = item["client_updated_at"].get<int32_t>();
    account.serverUpdatedAt = Now();
    return ItemReply(account);
}

ScriptedReply ItemLedger::CompleteSpot(int32_t userId, std::string_view body) {
    const Json request = Json::parse(body, nullptr, false);
    // The object test sits inside the loop, so a body that is no object is refused at the first
    // key, and the message names the first key that fails.
    for (const char* key : {"timestamp", "treasure_group_id", "drop_group_id", "vc"}) {
        if (!request.is_object() || !request.contains(key) || !IsInt32(request[key]))
            return BadRequest(std::string("spot completion needs the integer ") + key);
    }
    const auto timestamp = request["timestamp"].get<int32_t>();
    const auto treasureGroup = request["treasure_group_id"].get<int32_t>();
    const auto dropGroup = request["drop_group_id"].get<int32_t>();
    const auto rubies = request["vc"].get<int32_t>();

    if (dropGroup < 1 || dropGroup > _rules.GroupCount)
        return Refuse(2191, "UnknownSpotDropGroup", "no drop group " + std::to_string(dropGroup));
    // Unlike the drop group, the treasure group may be 0, which means the play had no treasure.
    if (treasureGroup < 0 || treasureGroup > _rules.GroupCount)
        return Refuse(2192, "UnknownSpotTreasureGroup", "no treasure group " + std::to_string(treasureGroup));
    // With the default rules a play may report up to 50 rubies without a treasure and up to 150
    // with one.
    const int32_t most = _rules.MaxDropRubies + (treasureGroup > 0 ? _rules.MaxTreasureRubies : 0);
    if (rubies < 0 || rubies > most)
        return Refuse(2193, "InvalidSpotCompletionReward", "the groups give at most " + std::to_string(most));

    std::lock_guard lock(_mutex);
    Account& account = AccountOf(userId);
    // The insert both tests and records the timestamp. It comes after the other refusals so that a
    // report turned down for its groups or rubies does not use up its timestamp and can be sent
    // again corrected.
    if (!account.reportedPlays.insert(timestamp).second)
        return Refuse(2194, "SpotCompletionTimestampIsDuplicated", "this play was reported already");
    Json& total = account.contents["1"]["0"];
    // A total that is missing or not an integer counts as 0 before the rubies are added.
    total = (total.is_number_integer() ? total.get<int32_t>() : 0) + rubies;
    account.serverUpdatedAt = Now();
    return ItemReply(account);
}

ScriptedReply ItemLedger::Receive(int32_t userId, int32_t kind, int32_t id, int32_t count) {
    std::lock_guard lock(_mutex);
    Account& account = AccountOf(userId);
    // Indexing creates the kind and the id when they are new, leaving a null that the next line
    // reads as 0. Rubies go under "0" whatever id is passed, so there is a single total.
    Json& held = account.contents[std::to_string(kind)][kind == 1 ? "0" : std::to_string(id)];
    // Adding in 64 bits avoids overflow before the cap: 2147483647 held plus 5 stays at
    // 2147483647.
    const int64_t total = (held.is_number_integer() ? held.get<int64_t>() : 0) + count;
    held = static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
    account.serverUpdatedAt = Now();
    return ItemReply(account);
}

// Overwrites the count where Receive adds to it. The id is used as given even for kind 1, so
// setting the ruby total needs id 0.
void ItemLedger::Grant(int32_t userId, int32_t kind, int32_t id, int32_t count) {
    std::lock_guard lock(_mutex);
    Account& account = AccountOf(userId);
    account.contents[std::to_string(kind)][std::to_string(id)] = count;
    account.serverUpdatedAt = Now();
}

Json ItemLedger::ItemSet(int32_t userId) const {
    std::lock_guard lock(_mutex);
    auto it = _accounts.find(userId);
    // A read through this const method does not create the account: an unknown one yields empty
    // contents and zero stamps, without the ruby entry that Get would set up.
    if (it == _accounts.end()) return ItemSetOf(Account{});
    return ItemSetOf(it->second);
}

}  // namespace devserver
