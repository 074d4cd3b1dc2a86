#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"

namespace devserver {

class ItemLedger;

// The stand-in's quests, by the fixture's quest and item tables: each account's completed quests (none,
// or the starting list, until the account completes one or is given its own), the
// status request that lists them and the completion of one, which takes the requested items from the
// account's item set, adds the reward item (a spot release pays none here) and answers the whole set.
// A completion is refused for a quest the table lacks (2151), one completed already (2152) and one whose
// items the account does not hold (2153). Thread-safe.
class QuestSide {
public:
    explicit QuestSide(ItemLedger& items) : _items(items) {}

    // Answers "/quest/status" and "/quest/complete" on the server from now on.
    void Install(DevServer& server);

    // The account's completed quests, as a status reply lists them.
    void SetCompleted(int32_t userId, std::vector<int32_t> questIds);
    // The quests that every account not given its own list starts with as completed.
    void SetStartingCompleted(std::vector<int32_t> questIds);
    std::vector<int32_t> Completed(int32_t userId) const;

    ScriptedReply Status(int32_t userId) const;
    ScriptedReply Complete(int32_t userId, const RecordedRequest& request);

private:
    std::optional<nlohmann::json> Row(const char* table, int32_t id);

    ItemLedger& _items;
    mutable std::mutex _mutex;
    std::map<int32_t, std::vector<int32_t>> _completed;
    std::vector<int32_t> _startingCompleted;
    std::map<std::string, nlohmann::json> _tables;
};

}  // namespace devserver
