#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// What the migration code input dialog accepts.
class MigrationInputRule {
public:
    // The migrate button is offered only when neither field is empty or Unicode white space only.
    static bool CanMigrate(std::string_view code, std::string_view userId);
    static bool IsBlank(std::string_view text);
    // A signed 32-bit decimal number, with white space (tab to carriage return, space) before and after
    // and one leading sign allowed; none for anything else, a value out of range included.
    static std::optional<int32_t> ParseUserId(std::string_view text);
};
