/*
 * Answers the home, level-up, production and trunk requests of a development server and holds the
 * knobs that steer those answers. Install wraps each answer so that a request needs a session
 * first, then passes the failure knob, and only then reaches its method. Item changes go through
 * the server's ledger, whose reply is returned as it is or extended. Items belong to the session's
 * user, while the level, coupons, trunk item and opening counter are single values shared by all
 * users. A separate static registry leads from a server to its home side.
 */
#include "devserver/HomeSide.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "devserver/ItemLedger.h"

namespace devserver {

using Tarka::Network::ApiName;
using Json = nlohmann::ordered_json;

namespace {

// Parsing with exceptions off turns a missing or malformed file into a discarded value, which is
// not an array, so callers get a table without rows instead of an exception.
Json ReadTable(const std::filesystem::path& folder, const char* name) {
    std::ifstream in(folder / (std::string(name) + ".json"));
    Json table = Json::parse(in, nullptr, false);
    return table.is_array() ? table : Json::array();
}

// The first match wins. The pointer leads into the given table, so that table must stay alive and
// unchanged while the row is in use.
const Json* RowWhere(const Json& table, const char* key, int32_t value) {
    for (const Json& row : table)
        if (row.value(key, -1) == value) return &row;
    return nullptr;
}

ScriptedReply NoSession() {
    return ScriptedReply::Error(401, 2101, "UserIdNotFound", "no session");
}

}  // namespace

namespace {

// A static inside a function is built on first use, and safely so when threads race, so the
// registry does not depend on the initialization order of other globals.
std::mutex& AttachedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<const DevServer*, HomeSide*>& Attached() {
    static std::map<const DevServer*, HomeSide*> sides;
    return sides;
}

}  // namespace

// Throws std::out_of_range for a server that is not attached. The lock covers only the lookup, so
// the side must outlive the caller's use of the reference.
HomeSide& HomeSide::Of(DevServer& server) {
    std::lock_guard lock(AttachedMutex());
    return *Attached().at(&server);
}

// The registry does not own the side; attaching again for the same server replaces the earlier
// entry.
void HomeSide::Attach(DevServer& server, HomeSide& side) {
    std::lock_guard lock(AttachedMutex());
    Attached()[&server] = &side;
}

void HomeSide::Detach(DevServer& server) {
    std::lock_guard lock(AttachedMutex());
    Attached().erase(&server);
}

HomeSide::HomeSide(std::filesystem::path tablesFolder) : _tables(std::move(tablesFolder)) {}

void HomeSide::Install(DevServer& server) {
    // The handlers keep this side and the server by reference, so both must outlive them. Because
    // the session is checked before the knob, a request without one gets 401 even while the
    // endpoint is set to fail.
    const auto forAccount = [this, &server](ApiName api, auto answer) {
        server.SetHandler(api, [this, &server, api, answer](const RecordedRequest& request) {
            const std::optional<int32_t> userId = server.SessionUser(request);
            if (!userId) return NoSession();
            if (const std::optional<int32_t> code = FailureOf(api))
                return ScriptedReply::Error(400, *code, "HomeSideFailure", "refused by the failure knob");
            return answer(request, *userId);
        });
    };
    forAccount(ApiName::HomeGet, [this](const RecordedRequest&, int32_t userId) { return Home(userId); });
    forAccount(ApiName::ProfileLevelUp, [this, &server](const RecordedRequest& request, int32_t userId) {
        return LevelUp(request, server, userId);
    });
    forAccount(ApiName::ItemDecoProduce, [this, &server](const RecordedRequest& request, int32_t userId) {
        return Produce(request, server, userId);
    });
    forAccount(ApiName::TrunkGetMyTrunk,
               [this, &server](const RecordedRequest&, int32_t userId) { return OpenTrunk(server, userId); });
}

void HomeSide::Fail(ApiName api, int32_t code) {
    std::lock_guard lock(_mutex);
    _failures[api] = code;
}

void HomeSide::Heal(ApiName api) {
    std::lock_guard lock(_mutex);
    _failures.erase(api);
}

// Hands out a copy of the code, so the caller can use it after the lock is gone, even if Heal
// erases the entry meanwhile.
std::optional<int32_t> HomeSide::FailureOf(ApiName api) const {
    std::lock_guard lock(_mutex);
    auto it = _failures.find(api);
    return it == _failures.end() ? std::nullopt : std::optional<int32_t>(it->second);
}

void HomeSide::SetServerLevel(int32_t level) {
    std::lock_guard lock(_mutex);
    _level = level;
}

int32_t HomeSide::ServerLevel() const {
    std::lock_guard lock(_mutex);
    return _level;
}

void HomeSide::SetCouponCount(int32_t count) {
    std::lock_guard lock(_mutex);
    _coupons = count;
}

void HomeSide::SetTrunkItem(int32_t typeId, int32_t extraTypeId, int32_t amount) {
    std::lock_guard lock(_mutex);
    _trunkType = typeId;
    _trunkId = extraTypeId;
    _trunkAmount = amount;
}

void HomeSide::SetMoreHomeFields(std::function<void(int32_t, Json&)> add) {
    std::lock_guard lock(_mutex);
    _moreHomeFields = std::move(add);
}

ScriptedReply HomeSide::Home(int32_t userId) {
    std::unique_lock lock(_mutex);
    // The friend lists and the others' counters are placeholders, which stand unless the added
    // callback replaces them.
    Json reply = {
        {"available_coupon_count", _coupons},
        {"now", static_cast<int64_t>(std::time(nullptr))},
        {"following", Json::array()},
        {"followers", Json::array()},
        {"recommended", Json::array()},
        {"trunk_status", {{"my", {{"opened", _trunkOpened}, {"limit", 1}}}, {"others", {{"opened", 0}, {"limit", 5}}}}},
        {"profile", {{"user_name", ""}, {"user_icon", 0}, {"user_level", _level}}}};
    // The callback is copied under the lock and called after its release: the mutex is not
    // recursive, so a callback that used one of this side's knobs would otherwise deadlock.
    const auto more = _moreHomeFields;
    lock.unlock();
    if (more) more(userId, reply);
    return ScriptedReply::Ok(reply.dump());
}

ScriptedReply HomeSide::LevelUp(const RecordedRequest& request, DevServer& server, int32_t userId) {
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("user_level") || !body["user_level"].is_number_integer())
        return ScriptedReply::Error(400, 1002, "RequestSchemaValidationFailed", "a report needs user_level");
    int32_t old = 0;
    {
        // Reading the old level and storing the new one under one lock gives concurrent reports a
        // consistent chain: from level 1, reports of 2 and 3 in that order answer 1 to 2 and 2 to
        // 3.
        std::lock_guard lock(_mutex);
        old = _level;
        _level = body["user_level"].get<int32_t>();
    }
    // The ledger's body is an object holding "item", so the two levels are set beside the item
    // set.
    Json reply = Json::parse(server.Items().Get(userId).body);
    reply["old_level"] = old;
    reply["new_level"] = body["user_level"];
    return ScriptedReply::Ok(reply.dump());
}

ScriptedReply HomeSide::Produce(const RecordedRequest& request, DevServer& server, int32_t userId) {
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("deco_production_id") || !body["deco_production_id"].is_number_integer())
        return ScriptedReply::Error(400, 1002, "RequestSchemaValidationFailed", "a collect needs its production");
    // The tables are read anew for each request and kept in locals, because the row pointers below
    // lead into them.
    const Json productions = ReadTable(_tables, "deco_production");
    const Json effects = ReadTable(_tables, "deco_production_effect");
    const Json items = ReadTable(_tables, "item");
    const Json* production = RowWhere(productions, "id", body["deco_production_id"].get<int32_t>());
    const Json* effect = nullptr;
    if (production) {
        // The differing defaults, -1 and -2, keep an effect row without a group from matching a
        // production without one. The loop does not stop at a match, so the last grade-1 row of
        // the group is used.
        for (const Json& row : effects)
            if (row.value("group", -1) == production->value("production_effect_group", -2) &&
                row.value("grade", 0) == 1)
                effect = &row;
    }
    // A missing production leaves effect null, and that leaves item null, so the one check below
    // covers a failed lookup at any of the three stages.
    const Json* item = effect ? RowWhere(items, "id", effect->value("item_id", 0)) : nullptr;
    if (!item) return ScriptedReply::Error(400, 2201, "UnknownDecoProduction", "no such production");
    return server.Items().Receive(userId, item->value("item_type", 0), item->value("item_number", 0),
                                  effect->value("item_count", 0));
}

ScriptedReply HomeSide::OpenTrunk(DevServer& server, int32_t userId) {
    int32_t type = 0, id = 0, amount = 0;
    {
        // The opening is counted and the item copied in one step, so a concurrent SetTrunkItem
        // cannot mix two items. The lock is released before the ledger takes its own.
        std::lock_guard lock(_mutex);
        ++_trunkOpened;
        type = _trunkType;
        id = _trunkId;
        amount = _trunkAmount;
    }
    Json reply = Json::parse(server.Items().Receive(userId, type, id, amount).body);
    // Names what this opening gave, since the ledger's reply shows only the totals after it.
    reply["result"] = {{"type_id", type}, {"extra_type_id", id}, {"amount", amount}};
    return ScriptedReply::Ok(reply.dump());
}

}  // namespace devserver
