#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Tarka::Definition {

// A migration code issued for the current account.
struct Migration {
    std::optional<std::string> code;
};

}  // namespace Tarka::Definition

namespace Tarka::Request {

// POST "/migration/migrate_strict": the user id and code as the player typed them.
struct MigrationMigrateStrict {
    std::int32_t user_id = 0;
    std::optional<std::string> code;
    std::optional<std::string> application_version;
};

}  // namespace Tarka::Request

namespace Tarka::Response {

// GET "/migration".
struct MigrationGet {
    std::shared_ptr<Definition::Migration> migration;
};

// The account's credentials and its last backup string, which becomes the device's user record.
struct MigrationMigrateStrict {
    std::int32_t user_id = 0;
    std::optional<std::string> password;
    std::optional<std::string> client_record;
};

// POST "/migration/update".
struct MigrationUpdate {
    std::shared_ptr<Definition::Migration> migration;
};

}  // namespace Tarka::Response
