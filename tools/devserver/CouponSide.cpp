/*
 * Keeps a present box for each account and answers the coupon endpoints from it. Install registers
 * handlers that turn the session into an account id and pass it to List, Receive or History, which
 * work on the boxes under _mutex. A box is made at its first use through BoxOf, whichever method
 * asks first. A separate global map with its own mutex links a server to its side, so that
 * CouponsOf finds it between Install and Uninstall.
 */
#include "devserver/CouponSide.h"

#include <ctime>
#include <utility>
#include <vector>

#include "devserver/ItemLedger.h"

namespace devserver {

namespace {

std::mutex g_sidesMutex;
// Keyed by the server's address and owning neither pointer, so an entry has to be erased before
// its server or side is destroyed.
std::map<const DevServer*, CouponSide*> g_sides;

}  // namespace

// Throws std::out_of_range for a server with no side installed. The lock covers the lookup, not
// the later use of the returned reference.
CouponSide& CouponsOf(const DevServer& server) {
    std::lock_guard lock(g_sidesMutex);
    return *g_sides.at(&server);
}

void CouponSide::Uninstall(const DevServer& server) {
    std::lock_guard lock(g_sidesMutex);
    g_sides.erase(&server);
}

namespace {

using Json = nlohmann::ordered_json;
using Tarka::Network::ApiName;

int64_t Now() {
    return static_cast<int64_t>(std::time(nullptr));
}

ScriptedReply Reply(const Json& json) {
    ScriptedReply reply;
    reply.body = json.dump();
    return reply;
}

// The English text also fills the zhtw, pt and es messages. Kind and itemId together name the
// item: the welcome loupes are kind 4, item 1, amount 3.
Json Present(const std::string& id, int32_t kind, int32_t itemId, int32_t amount, const std::string& ja,
             const std::string& en, int64_t finishedAt) {
    return {{"id", id},         {"type_id", kind},          {"extra_type_id", itemId}, {"amount", amount},
            {"message_ja", ja}, {"message_en", en},         {"message_zhtw", en},      {"message_pt", en},
            {"message_es", en}, {"finished_at", finishedAt}};
}

}  // namespace

void CouponSide::Install(DevServer& server) {
    {
        std::lock_guard lock(g_sidesMutex);
        g_sides[&server] = this;
    }
    // Wraps an answer so that it runs with the id of a signed-in account; a request without a
    // session gets 401 before the answer is called. The handler refers to the server and must not
    // outlive it.
    const auto forAccount = [&server](std::function<ScriptedReply(int32_t, const RecordedRequest&)> answer) {
        return [&server, answer = std::move(answer)](const RecordedRequest& request) {
            const std::optional<int32_t> userId = server.SessionUser(request);
            if (!userId) return ScriptedReply::Error(401, 2101, "UserIdNotFound", "no session");
            return answer(*userId, request);
        };
    };
    server.SetHandler(ApiName::CouponList,
                      forAccount([this](int32_t userId, const RecordedRequest&) { return List(userId); }));
    server.SetHandler(ApiName::CouponReceive,
                      forAccount([this](int32_t userId, const RecordedRequest& request) {
                          return Receive(userId, request.body);
                      }));
    server.SetHandler(ApiName::CouponGetHistory,
                      forAccount([this](int32_t userId, const RecordedRequest&) { return History(userId); }));
}

// The caller holds _mutex. Welcome presents go in when the box is created, not when it is found
// empty, so an account that has received them all does not get them again. The reference stays
// good while other boxes are added, because std::map does not move its elements.
CouponSide::Box& CouponSide::BoxOf(int32_t userId) {
    auto [it, added] = _boxes.try_emplace(userId);
    if (added) {
        const int64_t until = Now() + WelcomeLifetime;
        it->second.coupons = Json::array({
            Present("welcome-ruby", 1, 0, 50, "ようこそ！ルビーをどうぞ", "Welcome! Some rubies for you",
                    until),
            Present("welcome-loupe", 4, 1, 3, "ヒントを使ってみよう", "Try a hint", until),
            Present("welcome-heart", 2, 0, 5, "ハートのプレゼント", "Hearts to play with", until),
        });
    }
    return it->second;
}

// Going through BoxOf creates the box now, so a later first look cannot put the welcome presents
// over this list. The history is left as it is.
void CouponSide::SetCoupons(int32_t userId, Json coupons) {
    std::lock_guard lock(_mutex);
    BoxOf(userId).coupons = std::move(coupons);
}

void CouponSide::Withhold(const std::string& id) {
    std::lock_guard lock(_mutex);
    _withheld.insert(id);
}

Json CouponSide::Coupons(int32_t userId) {
    std::lock_guard lock(_mutex);
    return BoxOf(userId).coupons;
}

ScriptedReply CouponSide::List(int32_t userId) {
    std::lock_guard lock(_mutex);
    return Reply({{"coupons", BoxOf(userId).coupons}});
}

ScriptedReply CouponSide::Receive(int32_t userId, const std::string& body) {
    // Parsing without exceptions turns malformed text into a discarded value, which is_object then
    // rejects with the 400 below.
    const Json request = Json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("coupon_ids") || !request["coupon_ids"].is_array())
        return ScriptedReply::Error(400, 1002, "RequestSchemaValidationFailed", "receipt needs coupon_ids");
    // The set folds repeated ids into one, and entries that are not strings are passed over.
    std::set<std::string> asked;
    for (const Json& id : request["coupon_ids"])
        if (id.is_string()) asked.insert(id.get<std::string>());

    Json received = Json::array();
    std::vector<Json> granted;
    {
        // The lock ends with this block, so the box is already updated and _mutex is free when the
        // ledger is called.
        std::lock_guard lock(_mutex);
        Box& box = BoxOf(userId);
        Json kept = Json::array();
        // Splits the box in two, keeping the order. With a, b and c held, a and c asked for and c
        // withheld, a is received while b and c stay.
        for (Json& coupon : box.coupons) {
            const std::string id = coupon.value("id", "");
            if (!asked.contains(id) || _withheld.contains(id)) {
                kept.push_back(std::move(coupon));
                continue;
            }
            received.push_back(id);
            // The ledger's copy is taken before the move below empties the coupon.
            granted.push_back(coupon);
            coupon["received_at"] = Now();
            box.received.push_back(std::move(coupon));
        }
        box.coupons = std::move(kept);
    }
    // Works from what left the box, not from what was asked, so a second receipt of the same id
    // adds nothing.
    for (const Json& coupon : granted) {
        (void)_items.Receive(userId, coupon.value("type_id", 0), coupon.value("extra_type_id", 0),
                             coupon.value("amount", 0));
    }
    return Reply({{"coupon_ids", received}, {"item", _items.ItemSet(userId)}});
}

ScriptedReply CouponSide::History(int32_t userId) {
    std::lock_guard lock(_mutex);
    return Reply({{"received_coupons", BoxOf(userId).received}});
}

}  // namespace devserver
