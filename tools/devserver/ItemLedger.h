#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"

namespace devserver {

// The item sets the stand-in keeps for its accounts, and its answers to the three requests that move
// them: the item get, the item upload and the report of the rubies won in a puzzle. Thread-safe.
//
// An item set is {"contents": {kind: {id: count}}, "client_updated_at", "server_updated_at"} with kinds
// and ids as decimal text. An upload carries totals: the server takes those of the kinds the client
// changes on its own (hearts, tickets, boosters, materials, icons) and keeps its own rubies, decorations,
// location skins and production decorations, which only the server grants. It then echoes the upload's
// stamp, by which the client knows that its changes were taken over.
class ItemLedger {
public:
    // The ruby reports the stand-in takes: drop and treasure groups 1 to GroupCount, each play giving at
    // most MaxDropRubies from its drop group plus MaxTreasureRubies from its treasure (group 0: none).
    struct SpotRules {
        int32_t GroupCount = 20;
        int32_t MaxDropRubies = 50;
        int32_t MaxTreasureRubies = 100;
    };

    ItemLedger() = default;
    explicit ItemLedger(SpotRules rules) : _rules(rules) {}

    // GET "/item".
    ScriptedReply Get(int32_t userId);
    // POST "/item/update" {"item": item set}.
    ScriptedReply Update(int32_t userId, std::string_view body);
    // POST "/spot/complete" {"timestamp", "treasure_group_id", "drop_group_id", "vc"}: adds the rubies once
    // per timestamp, refusing unknown groups (2191, 2192), a reward beyond the groups' (2193) and a
    // timestamp already reported (2194).
    ScriptedReply CompleteSpot(int32_t userId, std::string_view body);

    // Adds a reward the server grants on a claim (rubies go to the one ruby total) and answers the whole
    // item set, as the challenge claims do.
    ScriptedReply Receive(int32_t userId, int32_t kind, int32_t id, int32_t count);
    // Sets a count as the server would grant it (a heart waiting in the inbox, a decoration bought).
    void Grant(int32_t userId, int32_t kind, int32_t id, int32_t count);
    // The account's item set as the server would send it.
    nlohmann::ordered_json ItemSet(int32_t userId) const;

private:
    struct Account {
        // Kind text -> id text -> count, in the order the server first held them.
        nlohmann::ordered_json contents = nlohmann::ordered_json::object();
        int32_t clientUpdatedAt = 0;
        int32_t serverUpdatedAt = 0;
        std::set<int32_t> reportedPlays;
    };

    Account& AccountOf(int32_t userId);
    nlohmann::ordered_json ItemSetOf(const Account& account) const;
    ScriptedReply ItemReply(const Account& account) const;

    SpotRules _rules;
    mutable std::mutex _mutex;
    std::map<int32_t, Account> _accounts;
};

}  // namespace devserver
