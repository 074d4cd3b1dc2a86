/*
 * Trims blanks from both ends of the text, checks the sign by hand, then lets from_chars convert
 * the rest and accepts the number only when no character is left over.
 */
#include "social/friend/FriendSearchText.h"

#include <charconv>
#include <system_error>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::optional<std::int32_t> ParseSearchUserId(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but no plus: a plus is dropped first. Digits must follow the one sign.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    std::string_view digits = text;
    if (!plus && !digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    // Stops "+-5": with the plus gone, from_chars alone would read the remaining "-5" as a number.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "2147483648" is refused by error, being out of range, and "12ab" by stop, which rests on the
    // 'a'.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}
