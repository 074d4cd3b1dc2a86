#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"

namespace devserver {

class ItemLedger;

// The stand-in's other players and what an account does with them: whom it follows, who follows it, the
// players it is recommended, the search by user id, and the trunks it opens in friends' towns. The other
// players are a fixed cast; every account starts following two of them and followed by four, one of whom
// it follows back. Friends' trunk openings share one limit per account; a paid opening takes 5 rubies
// from the account's item set. Thread-safe.
class FriendSide {
public:
    struct Player {
        std::int32_t id = 0;
        std::string name;
        std::int32_t icon = 0;
        std::int32_t level = 0;
        bool trunk = false;  // the player's town has a trunk for visitors
    };

    static constexpr std::int32_t OthersTrunkLimit = 10;
    static constexpr std::int32_t PaidTrunkRubies = 5;

    explicit FriendSide(ItemLedger& items);

    // Answers "/recommended", "/search", "/follow", "/unfollow", "/trunk/others/get" and
    // "/trunk/others/buy" on the server, for the account of each request's session, and the friend part
    // of "/home".
    void Install(DevServer& server);

    // GET "/recommended": the cast the account does not follow.
    ScriptedReply Recommended(std::int32_t userId);
    // GET "/search" with the query "user_id=<decimal>".
    ScriptedReply Search(std::int32_t userId, std::string_view query);
    // POST "/follow" and "/unfollow" {"user_id"}.
    ScriptedReply Follow(std::int32_t userId, std::string_view body);
    ScriptedReply Unfollow(std::int32_t userId, std::string_view body);
    // POST "/trunk/others/get" and "/trunk/others/buy" ("{}"): one item of the trunk table, taken in turn,
    // added to the item set and answered with it.
    ScriptedReply OpenTrunk(std::int32_t userId, bool paid);
    // The home reply's "following", "followers" and "trunk_status" "others" for the account.
    void AddHomeFields(std::int32_t userId, nlohmann::ordered_json& home);

    static const std::vector<Player>& Cast();

private:
    struct Account {
        std::set<std::int32_t> following;
        std::int32_t othersOpened = 0;
        std::int32_t nextTrunkRow = 0;
    };

    Account& AccountOf(std::int32_t userId);
    bool FollowedBy(std::int32_t playerId) const;
    nlohmann::ordered_json Entry(const Player& player, const Account& account) const;

    ItemLedger& _items;
    std::mutex _mutex;
    std::map<std::int32_t, Account> _accounts;
};

}  // namespace devserver
