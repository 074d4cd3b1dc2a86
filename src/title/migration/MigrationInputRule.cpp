#include "title/migration/MigrationInputRule.h"

#include <limits>

namespace {

// The length of the Unicode white-space character (UTF-8) at the start of `text`, 0 when there is none.
std::size_t WhiteSpaceAt(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first == ' ' || (first >= '\t' && first <= '\r')) return 1;
    if (text.size() >= 2 && first == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2;
    if (text.size() < 3) return 0;
    const unsigned second = byte(1), third = byte(2);
    if (first == 0xE1 && second == 0x9A && third == 0x80) return 3;  // U+1680
    if (first == 0xE2 && second == 0x80 && (third <= 0x8A || third == 0xA8 || third == 0xA9 || third == 0xAF))
        return 3;                                                    // U+2000..U+200A, U+2028, U+2029, U+202F
    if (first == 0xE2 && second == 0x81 && third == 0x9F) return 3;  // U+205F
    if (first == 0xE3 && second == 0x80 && third == 0x80) return 3;  // U+3000
    return 0;
}

bool IsNumberWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

bool MigrationInputRule::IsBlank(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = WhiteSpaceAt(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

bool MigrationInputRule::CanMigrate(std::string_view code, std::string_view userId) {
    return !IsBlank(code) && !IsBlank(userId);
}

std::optional<int32_t> MigrationInputRule::ParseUserId(std::string_view text) {
    while (!text.empty() && IsNumberWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsNumberWhite(text.back())) text.remove_suffix(1);
    bool negative = false;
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
        if (value < std::numeric_limits<int32_t>::min()) return std::nullopt;
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    }
    return static_cast<int32_t>(value);
}
