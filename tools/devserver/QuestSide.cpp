#include "devserver/QuestSide.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>

#include "devserver/ItemLedger.h"
#include "devserver/MasterFixture.h"

namespace devserver {

namespace {

using Json = nlohmann::json;

// The account's count of an item as its item set holds it; rubies are one total under id 0.
int32_t HeldCount(const nlohmann::ordered_json& itemSet, int32_t kind, int32_t id) {
    // The item set must have "contents", since indexing a const object does not add a missing key.
    const auto& contents = itemSet["contents"];
    const std::string kindKey = std::to_string(kind);
    if (!contents.contains(kindKey)) return 0;
    const std::string idKey = kind == 1 ? "0" : std::to_string(id);
    const auto& counts = contents[kindKey];
    // An item that is absent, or whose count is not an integer, counts as none held.
    return counts.contains(idKey) && counts[idKey].is_number_integer() ? counts[idKey].get<int32_t>() : 0;
}

}  // namespace

void QuestSide::Install(DevServer& server) {
    // The handlers keep this object and the server by reference, so both must live as long as
    // requests are served.
    server.SetHandler(Tarka::Network::ApiName::QuestGetStatus,
                      [this, &server](const RecordedRequest& request) {
                          const std::optional<int32_t> user = server.SessionUser(request);
                          if (!user) return ScriptedReply::Error(401, 2101, "UserIdNotFound", "no session");
                          return Status(*user);
                      });
    server.SetHandler(Tarka::Network::ApiName::QuestComplete,
                      [this, &server](const RecordedRequest& request) {
                          const std::optional<int32_t> user = server.SessionUser(request);
                          if (!user) return ScriptedReply::Error(401, 2101, "UserIdNotFound", "no session");
                          return Complete(*user, request);
                      });
}

void QuestSide::SetCompleted(int32_t userId, std::vector<int32_t> questIds) {
    std::lock_guard lock(_mutex);
    _completed[userId] = std::move(questIds);
}

void QuestSide::SetStartingCompleted(std::vector<int32_t> questIds) {
    std::lock_guard lock(_mutex);
    _startingCompleted = std::move(questIds);
}

std::vector<int32_t> QuestSide::Completed(int32_t userId) const {
    std::lock_guard lock(_mutex);
    auto it = _completed.find(userId);
    // An account without a list of its own follows the starting list, even if that is set later.
    // An empty list of its own still counts as its own.
    return it == _completed.end() ? _startingCompleted : it->second;
}

ScriptedReply QuestSide::Status(int32_t userId) const {
    return ScriptedReply::Ok(Json{{"completed_quest_ids", Completed(userId)}}.dump());
}

std::optional<Json> QuestSide::Row(const char* table, int32_t id) {
    std::lock_guard lock(_mutex);
    auto it = _tables.find(table);
    if (it == _tables.end()) {
        std::ifstream in(MasterFixture::DefaultTablesFolder() / (std::string(table) + ".json"));
        // Each table is read once and then kept. A file that is missing or does not parse is kept
        // as a discarded value, so later lookups find no row and do not try the file again.
        it = _tables.emplace(table, Json::parse(in, nullptr, false)).first;
    }
    if (!it->second.is_array()) return std::nullopt;
    for (const Json& row : it->second) {
        // A row without an id yields null here, which equals no number.
        if (row.is_object() && row.value("id", Json()) == id) return row;
    }
    return std::nullopt;
}

ScriptedReply QuestSide::Complete(int32_t userId, const RecordedRequest& request) {
    const Json body = Json::parse(request.body, nullptr, false);
    // Text that is not JSON parses to a discarded value, which is no object, so this check refuses
    // it as well.
    if (!body.is_object() || !body.contains("quest_id") || !body["quest_id"].is_number_integer())
        return ScriptedReply::Error(400, 1002, "RequestSchemaValidationFailed",
                                    "a completion needs quest_id");
    const auto questId = body["quest_id"].get<int32_t>();
    const std::optional<Json> quest = Row("quest", questId);
    if (!quest) return ScriptedReply::Error(400, 2151, "UnknownQuest", "no such quest");
    const std::vector<int32_t> completed = Completed(userId);
    if (std::find(completed.begin(), completed.end(), questId) != completed.end())
        return ScriptedReply::Error(400, 2152, "QuestAlreadyCompleted", "the quest was completed already");

    // Each requested item as the kind, id and count the item set holds it by.
    struct Need {
        int32_t kind, id, count;
    };
    std::vector<Need> needs;
    const Json ids = quest->value("requested_ids", Json::array());
    const Json amounts = quest->value("requested_amounts", Json::array());
    // The checks and the new totals below all use this one copy of the item set.
    const nlohmann::ordered_json held = _items.ItemSet(userId);
    // Ids and amounts are paired by position up to the shorter list. A quest without either list
    // asks for nothing.
    for (std::size_t i = 0; i < std::min(ids.size(), amounts.size()); ++i) {
        const std::optional<Json> item = Row("item", ids[i].get<int32_t>());
        // A requested id without a row in the item table is passed over and costs nothing.
        if (!item) continue;
        Need need{item->value("item_type", 0), item->value("item_number", 0), amounts[i].get<int32_t>()};
        if (HeldCount(held, need.kind, need.id) < need.count)
            return ScriptedReply::Error(400, 2153, "QuestItemShortage", "the requested items are not held");
        needs.push_back(need);
    }
    // Nothing is taken until every need has passed, so a shortage leaves the items untouched.
    // Grant sets a total and does not add to it: with 3 held and 1 needed it is given 2.
    for (const Need& need : needs)
        _items.Grant(userId, need.kind, need.kind == 1 ? 0 : need.id,
                     HeldCount(held, need.kind, need.id) - need.count);
    {
        std::lock_guard lock(_mutex);
        // The first completion copies the starting list into the account's own. With {1} at the
        // start, completing 4 gives {1, 4}; an account that already has a list just grows it.
        _completed.try_emplace(userId, _startingCompleted).first->second.push_back(questId);
    }
    const std::optional<Json> reward = Row("item", quest->value("reward_item_id", 0));
    // Without a reward row the ledger is asked to receive 0 rubies, so the reply still comes from
    // Receive.
    if (!reward) return _items.Receive(userId, 1, 0, 0);
    return _items.Receive(userId, reward->value("item_type", 0), reward->value("item_number", 0),
                          quest->value("reward_count", 0));
}

}  // namespace devserver
