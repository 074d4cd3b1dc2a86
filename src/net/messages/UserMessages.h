#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tarka::Request {

// POST "/follow".
struct UserFollow {
    std::int32_t user_id = 0;
};

// POST "/unfollow".
struct UserUnfollow {
    std::int32_t user_id = 0;
};

}  // namespace Tarka::Request

namespace Tarka::Response {

// The id now followed; it is the one marked as followed.
struct UserFollow {
    std::int32_t user_id = 0;
};

// The client clears the id it sent, not this one.
struct UserUnfollow {
    std::int32_t user_id = 0;
};

// GET "/search": the player found, without a trunk flag.
struct UserSearch {
    std::int32_t user_id = 0;
    std::optional<std::string> user_name;
    std::int32_t user_icon = 0;
    std::int32_t user_level = 0;
    bool following = false;
    bool followed_by = false;
};

struct UserRecommendedRecommendedItem {
    std::int32_t user_id = 0;
    std::optional<std::string> user_name;
    std::int32_t user_icon = 0;
    std::int32_t user_level = 0;
    bool following = false;
    bool followed_by = false;
    bool trunk = false;
};

// GET "/recommended".
struct UserRecommended {
    std::optional<std::vector<std::shared_ptr<UserRecommendedRecommendedItem>>> recommended;
};

}  // namespace Tarka::Response
