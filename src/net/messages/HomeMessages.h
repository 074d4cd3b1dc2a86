#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/CollectionMessages.h"

namespace Tarka::Response {

// A player whom the player follows; each entry becomes one friend-list entry, in the server's order.
struct HomeGetFollowingItem {
    std::int32_t user_id = 0;
    std::optional<std::string> user_name;
    std::int32_t user_icon = 0;
    std::int32_t user_level = 0;
    bool following = false;
    bool followed_by = false;
    bool trunk = false;
};

// A player who follows the player; same keys as a following entry.
struct HomeGetFollowersItem {
    std::int32_t user_id = 0;
    std::optional<std::string> user_name;
    std::int32_t user_icon = 0;
    std::int32_t user_level = 0;
    bool following = false;
    bool followed_by = false;
    bool trunk = false;
};

struct HomeGetRecommendedItem {
    std::int32_t user_id = 0;
    std::optional<std::string> user_name;
    std::int32_t user_icon = 0;
    std::int32_t user_level = 0;
    bool following = false;
    bool followed_by = false;
    bool trunk = false;
};

// Trunk counters of the player's own town.
struct HomeGetTrunkStatusMy {
    std::int32_t opened = 0;
    std::int32_t limit = 0;
};

// Trunk counters of friends' towns.
struct HomeGetTrunkStatusOthers {
    std::int32_t opened = 0;
    std::int32_t limit = 0;
};

struct HomeGetTrunkStatus {
    std::shared_ptr<HomeGetTrunkStatusMy> my;
    std::shared_ptr<HomeGetTrunkStatusOthers> others;
};

// The player's profile as the server holds it.
struct HomeGetProfile {
    std::optional<std::string> user_name;
    std::int32_t user_icon = 0;
    std::int32_t user_level = 0;
};

// GET "/home": the server clock, the present count, the friend lists, the trunk counters and the
// server's level of the player.
struct HomeGet {
    std::int32_t available_coupon_count = 0;
    std::int32_t now = 0;
    std::optional<std::vector<std::shared_ptr<Definition::Resident>>> residents;
    bool comeback_bonus_published = false;
    std::int32_t ranking_id = 0;
    std::int32_t ranking_started_at = 0;
    bool user_rank_rewards_published = false;
    bool group_score_rewards_published = false;
    std::optional<std::vector<std::shared_ptr<HomeGetFollowingItem>>> following;
    std::optional<std::vector<std::shared_ptr<HomeGetFollowersItem>>> followers;
    std::optional<std::vector<std::shared_ptr<HomeGetRecommendedItem>>> recommended;
    std::shared_ptr<HomeGetTrunkStatus> trunk_status;
    std::shared_ptr<HomeGetProfile> profile;
};

}  // namespace Tarka::Response
