#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "devserver/DevServer.h"

namespace devserver {

class ItemLedger;

// The stand-in's present box: the presents each account holds (every new account starts with the
// welcome presents), their receipt, which adds each present's item to the account's items and answers
// the whole item set, and the history of received presents. A test may withhold ids, which a receipt
// then leaves in the box unconfirmed, as a server does with a present it cannot hand out. Thread-safe.
class CouponSide {
public:
    // How long the welcome presents last from the first look at the box.
    static constexpr int64_t WelcomeLifetime = 7 * 86400;

    explicit CouponSide(ItemLedger& items) : _items(items) {}

    // Answers GET "/coupon", POST "/coupon/receive" and GET "/coupon/history" of the server's sessions.
    // Also makes this the side that CouponsOf(server) gives, until Uninstall.
    void Install(DevServer& server);
    void Uninstall(const DevServer& server);

    // The account's presents from now on: CouponsItem records.
    void SetCoupons(int32_t userId, nlohmann::ordered_json coupons);
    // A receipt no longer hands this present out.
    void Withhold(const std::string& id);
    nlohmann::ordered_json Coupons(int32_t userId);

    ScriptedReply List(int32_t userId);
    // {"coupon_ids": [...]}: the held ids that are not withheld leave the box.
    ScriptedReply Receive(int32_t userId, const std::string& body);
    ScriptedReply History(int32_t userId);

private:
    struct Box {
        nlohmann::ordered_json coupons = nlohmann::ordered_json::array();
        nlohmann::ordered_json received = nlohmann::ordered_json::array();
    };
    Box& BoxOf(int32_t userId);

    ItemLedger& _items;
    std::mutex _mutex;
    std::map<int32_t, Box> _boxes;
    std::set<std::string> _withheld;
};

// The side of a running stand-in, for a test to steer.
CouponSide& CouponsOf(const DevServer& server);

}  // namespace devserver
