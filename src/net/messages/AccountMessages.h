#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/VirtualCurrencyMessages.h"

namespace Tarka::Definition {

// The device that registers or logs in. An empty token goes out as "" and never as null.
struct Device {
    std::optional<std::string> model;
    std::optional<std::string> os_version;
    std::optional<std::string> application_version;
    std::optional<std::string> token;
    std::optional<std::string> language;
};

// The server's asset-bundle manifests ("name-hash-rest") and the stamp of that list.
struct Asset {
    std::optional<std::vector<std::string>> values;
    std::int32_t updated_at = 0;
};

}  // namespace Tarka::Definition

namespace Tarka::Request {

// POST "/register".
struct AccountRegister {
    std::shared_ptr<Definition::Device> device;
};

// POST "/login".
struct AccountLogin {
    std::int32_t user_id = 0;
    std::optional<std::string> password;
    std::shared_ptr<Definition::Device> device;
};

// POST "/backup": the user record as a backup string.
struct AccountBackup {
    std::optional<std::string> client_record;
};

}  // namespace Tarka::Request

namespace Tarka::Response {

struct AccountRegister {
    std::int32_t user_id = 0;
    std::optional<std::string> password;
    std::shared_ptr<Definition::Asset> asset;
};

// The saved credentials are never replaced from a login reply; user_id and password only travel.
struct AccountLogin {
    std::int32_t user_id = 0;
    std::optional<std::string> password;
    std::shared_ptr<Definition::VirtualCurrency> virtual_currency;
    std::shared_ptr<Definition::Asset> asset;
};

struct AccountBackup {
    std::int32_t now = 0;
};

// GET "/whoami".
struct AccountWhoami {
    std::int32_t user_id = 0;
};

// GET "/hello".
struct AccountHello {
    std::int32_t now = 0;
};

}  // namespace Tarka::Response
