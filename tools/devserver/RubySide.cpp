/*
 * Answers the currency list by taking the account's ruby total from the ledger and dividing it by
 * the paid amount set for that account. Install registers the request handler and enters the side
 * in a process-wide map, where RubiesOf finds it by the server's address.
 */
#include "devserver/RubySide.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "devserver/ItemLedger.h"

namespace devserver {

namespace {

std::mutex g_sidesMutex;
// Holds plain pointers and owns nothing, so a side must be uninstalled before it is destroyed.
std::map<const DevServer*, RubySide*> g_sides;

}  // namespace

RubySide& RubiesOf(const DevServer& server) {
    std::lock_guard lock(g_sidesMutex);
    // `at` throws std::out_of_range for a server with no side installed.
    return *g_sides.at(&server);
}

void RubySide::Uninstall(const DevServer& server) {
    std::lock_guard lock(g_sidesMutex);
    g_sides.erase(&server);
}

void RubySide::Install(DevServer& server) {
    {
        std::lock_guard lock(g_sidesMutex);
        g_sides[&server] = this;
    }
    server.SetHandler(Tarka::Network::ApiName::VirtualCurrencyList,
                      [this, &server](const RecordedRequest& request) {
                          const std::optional<int32_t> userId = server.SessionUser(request);
                          if (!userId) return ScriptedReply::Error(401, 2101, "UserIdNotFound", "no session");
                          return List(*userId);
                      });
}

void RubySide::SetPaid(int32_t userId, int32_t paid) {
    std::lock_guard lock(_mutex);
    _paid[userId] = paid;
}

ScriptedReply RubySide::List(int32_t userId) {
    const nlohmann::ordered_json set = _items.ItemSet(userId);
    const nlohmann::ordered_json* total = nullptr;
    // Each level is checked first, because operator[] on a const json object requires the key to
    // exist.
    if (set.contains("contents") && set["contents"].contains("1") && set["contents"]["1"].contains("0"))
        total = &set["contents"]["1"]["0"];
    const int32_t rubies = total && total->is_number_integer() ? total->get<int32_t>() : 0;
    int32_t paid = 0;
    {
        std::lock_guard lock(_mutex);
        auto it = _paid.find(userId);
        if (it != _paid.end()) paid = it->second;
    }
    // Paid can't exceed the total: 300 set against 220 held gives 220 paid and 0 free. The inner
    // max keeps clamp's upper bound from falling below 0.
    paid = std::clamp(paid, 0, std::max(rubies, 0));
    ScriptedReply reply;
    reply.body =
        nlohmann::ordered_json{{"virtual_currency", {{"free_amount", rubies - paid}, {"paid_amount", paid}}}}
            .dump();
    return reply;
}

}  // namespace devserver
