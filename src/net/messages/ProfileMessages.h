#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/messages/ItemMessages.h"

namespace Tarka::Request {

// GET "/profile".
struct ProfileGet {
    std::optional<std::string> user_name;
    std::int32_t user_icon = 0;
    std::int32_t user_level = 0;
};

// POST "/profile/update".
struct ProfileUpdate {
    std::optional<std::string> user_name;
    std::int32_t user_icon = 0;
    std::int32_t user_level = 0;
};

// POST "/profile/levelup": the level the client holds.
struct ProfileLevelUp {
    std::int32_t user_level = 0;
};

}  // namespace Tarka::Request

namespace Tarka::Response {

struct ProfileGet {
    std::optional<std::string> user_name;
    std::int32_t user_icon = 0;
    std::int32_t user_level = 0;
};

// The name and icon as the server stored them, which may differ from those sent.
struct ProfileUpdate {
    std::optional<std::string> user_name;
    std::int32_t user_icon = 0;
    std::int32_t user_level = 0;
};

struct ProfileLevelUp {
    std::int32_t old_level = 0;
    std::int32_t new_level = 0;
    std::shared_ptr<Definition::Item> item;
};

}  // namespace Tarka::Response
