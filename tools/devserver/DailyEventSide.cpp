/*
 * Answers the daily event's status and its paid opening for the account of the request's session.
 * Open checks the named price against the ledger's ruby total, writes back what is left and stores
 * the opening time, which Status later reports beside the clock. _mutex guards the clock override
 * and the opening times, and the small accessors take it one at a time.
 */
#include "devserver/DailyEventSide.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "devserver/ItemLedger.h"

namespace devserver {

namespace {

using Json = nlohmann::json;

// Totals are nested by item type and then item number, both as text keys: {"contents": {"1": {"0":
// 50}}} gives 50. A missing key or a total that is not an integer counts as 0. The set itself must
// have "contents", since reading a const json does not add a missing key.
int32_t Rubies(const nlohmann::ordered_json& itemSet) {
    const auto& contents = itemSet["contents"];
    if (!contents.contains("1") || !contents["1"].contains("0")) return 0;
    const auto& total = contents["1"]["0"];
    return total.is_number_integer() ? total.get<int32_t>() : 0;
}

}  // namespace

void DailyEventSide::Install(DevServer& server) {
    server.SetHandler(Tarka::Network::ApiName::EventGetDailyEvent,
                      [this, &server](const RecordedRequest& request) {
                          const std::optional<int32_t> user = server.SessionUser(request);
                          if (!user) return ScriptedReply::Error(401, 2101, "UserIdNotFound", "no session");
                          return Status(*user);
                      });
    server.SetHandler(Tarka::Network::ApiName::EventOpenDailyEvent,
                      [this, &server](const RecordedRequest& request) {
                          const std::optional<int32_t> user = server.SessionUser(request);
                          if (!user) return ScriptedReply::Error(401, 2101, "UserIdNotFound", "no session");
                          return Open(*user, request);
                      });
}

void DailyEventSide::SetNow(std::optional<int64_t> now) {
    std::lock_guard lock(_mutex);
    _now = now;
}

// Takes _mutex itself, so it must not be called with the lock held.
int64_t DailyEventSide::Now() const {
    std::lock_guard lock(_mutex);
    return _now ? *_now : static_cast<int64_t>(std::time(nullptr));
}

void DailyEventSide::SetOpenedAt(int32_t userId, int64_t openedAt) {
    std::lock_guard lock(_mutex);
    _openedAt[userId] = openedAt;
}

// Gives 0 for an account that has not opened the event, and Status passes that 0 on to the client.
int64_t DailyEventSide::OpenedAt(int32_t userId) const {
    std::lock_guard lock(_mutex);
    auto it = _openedAt.find(userId);
    return it == _openedAt.end() ? 0 : it->second;
}

ScriptedReply DailyEventSide::Status(int32_t userId) const {
    return ScriptedReply::Ok(Json{{"opened_at", OpenedAt(userId)}, {"now", Now()}}.dump());
}

ScriptedReply DailyEventSide::Open(int32_t userId, const RecordedRequest& request) {
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("virtual_currency_amount") ||
        !body["virtual_currency_amount"].is_number_integer() ||
        body["virtual_currency_amount"].get<int64_t>() < 0)
        return ScriptedReply::Error(400, 1002, "RequestSchemaValidationFailed",
                                    "an opening needs virtual_currency_amount");
    const auto cost = body["virtual_currency_amount"].get<int32_t>();
    // Equal amounts pass the check below: 30 held against a price of 30 leaves 0.
    const int32_t held = Rubies(_items.ItemSet(userId));
    if (held < cost) return ScriptedReply::Error(400, 2171, "VirtualCurrencyShortage", "not enough rubies");
    // The ledger is handed the amount that remains, not the difference: 80 held and a price of 30
    // pass 50.
    _items.Grant(userId, 1, 0, held - cost);
    // Read once, so the stored time and the answered time are the same.
    const int64_t openedAt = Now();
    SetOpenedAt(userId, openedAt);
    return ScriptedReply::Ok(Json{{"opened_at", openedAt},
                                  {"virtual_currency", {{"free_amount", held - cost}, {"paid_amount", 0}}}}
                                 .dump());
}

}  // namespace devserver
