#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "devserver/DevServer.h"
#include "net/ApiName.h"

namespace devserver {

// The stand-in's answers for the home screen: GET "/home" (the clock, the coupon count, no friends, the
// trunk counters and the player's level as the server holds it), POST "/profile/levelup" (the level as
// sent becomes the server's), POST "/deco/produce" (the yield of the production's grade-1 output row of
// the master-data fixture added to the account's items) and POST "/trunk/my/get" (the trunk's item added
// to the account's items, one opening counted). Each endpoint has a failure knob; the requests are in the
// server's log. Thread-safe.
class HomeSide {
public:
    explicit HomeSide(std::filesystem::path tablesFolder);

    // Answers the four endpoints on `server` from now on.
    void Install(DevServer& server);
    // The home side of a running server, for its knobs; the server attaches its own at its start and
    // detaches it when it goes.
    static HomeSide& Of(DevServer& server);
    static void Attach(DevServer& server, HomeSide& side);
    static void Detach(DevServer& server);

    // Every request of the endpoint from now on is refused with this error code (400), until Heal.
    void Fail(Tarka::Network::ApiName api, int32_t code);
    void Heal(Tarka::Network::ApiName api);

    // The level "/home" reports until a level report changes it; 1 at first.
    void SetServerLevel(int32_t level);
    int32_t ServerLevel() const;
    void SetCouponCount(int32_t count);
    // What the trunk holds: type_id, extra_type_id, amount (rubies 1, 0, 5 at first).
    void SetTrunkItem(int32_t typeId, int32_t extraTypeId, int32_t amount);
    // What another side of the server adds to an account's "/home" reply (the friend lists), called
    // after this side has filled its own fields.
    void SetMoreHomeFields(std::function<void(int32_t userId, nlohmann::ordered_json& home)> add);

private:
    std::function<void(int32_t, nlohmann::ordered_json&)> _moreHomeFields;
    ScriptedReply Home(int32_t userId);
    ScriptedReply LevelUp(const RecordedRequest& request, DevServer& server, int32_t userId);
    ScriptedReply Produce(const RecordedRequest& request, DevServer& server, int32_t userId);
    ScriptedReply OpenTrunk(DevServer& server, int32_t userId);
    std::optional<int32_t> FailureOf(Tarka::Network::ApiName api) const;

    std::filesystem::path _tables;
    mutable std::mutex _mutex;
    std::map<Tarka::Network::ApiName, int32_t> _failures;
    int32_t _level = 1;
    int32_t _coupons = 0;
    int32_t _trunkType = 1, _trunkId = 0, _trunkAmount = 5;
    int32_t _trunkOpened = 0;
};

}  // namespace devserver
