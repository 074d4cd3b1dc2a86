/*
 * Judges the two typed fields in two steps: CanMigrate only asks whether both hold something, and
 * ParseUserId later decides whether the id is a number.
 */
#include "title/migration/MigrationInputRule.h"

#include <limits>

#include "app/text/BlankText.h"

namespace {

bool IsNumberWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

bool MigrationInputRule::IsBlank(std::string_view text) {
    return IsBlankText(text);
}

bool MigrationInputRule::CanMigrate(std::string_view code, std::string_view userId) {
    return !IsBlank(code) && !IsBlank(userId);
}

std::optional<int32_t> MigrationInputRule::ParseUserId(std::string_view text) {
    while (!text.empty() && IsNumberWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsNumberWhite(text.back())) text.remove_suffix(1);
    bool negative = false;
    // One sign is taken at most; in "+-42" the second one fails the digit check.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Built up as a negative number, whose range reaches one further.
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 - (c - '0');
        // Checking after each digit keeps the 64-bit value from overflowing, however long the text
        // is.
        if (value < std::numeric_limits<int32_t>::min()) return std::nullopt;
    }
    if (!negative) {
        value = -value;
        // "2147483648" passes the loop as -2147483648 and is refused only here, after the sign is
        // turned.
        if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    }
    return static_cast<int32_t>(value);
}
