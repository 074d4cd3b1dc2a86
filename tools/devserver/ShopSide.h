#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"

namespace devserver {

class ItemLedger;

// The stand-in's shop and gacha: purchases of the fixture's shop rows and the heart refill for rubies,
// the current gacha events and their draws, each settled on the account's item set (ItemLedger) and
// answered with it. Ruby packs are bought with money, not here. A draw gives the event's prizes in turn,
// each with one material; a test scripts a reply for other results. Thread-safe.
class ShopSide {
public:
    // One event on sale until 2038-01-01: id 1, "Spring draw", 150 rubies a draw, three prizes.
    explicit ShopSide(ItemLedger& items);

    // POST "/shop/buy" {"shop_id"}: the row's price taken and its shop group's items added; 2301 for a
    // row that is no package or booster, 2302 for too few rubies.
    ScriptedReply Buy(int32_t userId, std::string_view body);
    // POST "/heart/recover": the setting's heart_recover_gem taken (2302 for too few rubies). The client
    // adds the hearts.
    ScriptedReply RecoverHeart(int32_t userId);
    // GET "/gacha".
    ScriptedReply Gacha() const;
    // POST "/gacha/draw" {"gacha_event_id", "count"}: price x count taken; 2311 for an unknown event or a
    // count other than 1 or 6, 2302 for too few rubies.
    ScriptedReply Draw(int32_t userId, std::string_view body);

private:
    // A fixture table's rows, read at its first use; empty when missing.
    const nlohmann::ordered_json& Table(const std::string& table);
    // A row of a fixture table by id; null when missing.
    const nlohmann::ordered_json* Row(const std::string& table, int32_t id);
    // One count of a kind and id that a purchase adds.
    struct Gain {
        int32_t kind = 0;
        int32_t id = 0;
        int32_t count = 0;
    };
    // A purchase for rubies, whole or not at all (callers hold the mutex, so that no other purchase
    // comes between): the rubies taken and the gains added, and the new item set; none, with nothing
    // changed, when the account holds fewer rubies than the cost.
    std::optional<nlohmann::ordered_json> Spend(int32_t userId, int32_t rubies, const std::vector<Gain>& gains);

    ItemLedger& _items;
    mutable std::mutex _mutex;
    nlohmann::ordered_json _events;
    std::map<std::string, nlohmann::ordered_json> _tables;
    std::size_t _nextPrize = 0;
};

}  // namespace devserver
