/*
 * Turns dates and time spans into text by walking a pattern. Walk handles quotes, escapes and runs
 * of equal letters, and passes each run to a callback that appends the matching field. FormatDate
 * and FormatSpan differ only in the fields they prepare and the letters their callbacks accept. A
 * letter the callback refuses is copied to the output, so an unsupported specifier shows up as
 * text rather than failing.
 */
#include "app/time/DateTimeFormat.h"

#include <functional>

#include "app/text/NumberFormat.h"

namespace Nimbel {

namespace {

// Indexed by Month() - 1.
constexpr std::string_view kMonthNames[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
// Starts with Sunday to match DayOfWeek(), where Sunday is 0.
constexpr std::string_view kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};

// Walks a pattern: literal text goes straight to the output, each run of one specifier letter goes to
// `specifier` with its length, which appends its field and returns false for a letter it does not know.
void Walk(std::string_view pattern, std::string& out,
          const std::function<bool(char letter, size_t count, std::string& out)>& specifier) {
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Only the same quote character closes the text, so "it's" in double quotes keeps its
        // apostrophe.
        if (c == '\'' || c == '"') {
            ++i;
            while (i < pattern.size() && pattern[i] != c) {
                // Inside quotes a backslash lets the next character through, even the closing
                // quote. A backslash that ends the pattern is written itself.
                if (pattern[i] == '\\' && i + 1 < pattern.size()) ++i;
                out += pattern[i++];
            }
            // For an unclosed quote this steps past the end, which simply ends the outer loop.
            ++i;  // the closing quote
            continue;
        }
        if (c == '\\') {
            // A backslash at the very end of the pattern has nothing to escape and is dropped.
            if (i + 1 < pattern.size()) out += pattern[i + 1];
            i += 2;
            continue;
        }
        if (c == '%') {
            // "%d" is the specifier d alone, so that a one-letter pattern can be written.
            if (i + 1 < pattern.size() && !specifier(pattern[i + 1], 1, out)) out += pattern[i + 1];
            i += 2;
            continue;
        }
        size_t count = 1;
        while (i + count < pattern.size() && pattern[i + count] == c) ++count;
        // The whole run is copied, so a separator such as "--" keeps its length.
        if (!specifier(c, count, out)) out.append(count, c);
        i += count;
    }
}

// The number of digits to pad to. A run longer than the field allows is cut to the cap: "HHHH"
// pads the hour to two digits, as "HH" does.
int32_t Width(size_t count, size_t cap) {
    return static_cast<int32_t>(count < cap ? count : cap);
}

}  // namespace

// Prints the fields as they stand in `value`, without looking at its kind; a caller that wants
// another time zone converts first.
std::string DateTimeFormat::FormatDate(const DateTime& value, std::string_view pattern) {
    std::string out;
    Walk(pattern, out, [&value](char letter, size_t count, std::string& text) {
        switch (letter) {
            case 'y':
                if (count <= 2) {
                    // The year 2005 gives 5 for "y" and 05 for "yy".
                    text += NumberFormat::Padded(value.Year() % 100, Width(count, 2));
                } else {
                    // The width is a minimum, so "yyy" still prints all four digits of 2005, and
                    // "yyyyy" gives 02005.
                    text += NumberFormat::Padded(value.Year(), Width(count, 9));
                }
                return true;
            case 'M':
                if (count >= 3) {
                    const std::string_view name = kMonthNames[value.Month() - 1];
                    // The short names are the first three letters of the long ones; four or more
                    // letters in the pattern give the full name.
                    text += count == 3 ? name.substr(0, 3) : name;
                } else {
                    text += NumberFormat::Padded(value.Month(), Width(count, 2));
                }
                return true;
            case 'd':
                if (count >= 3) {
                    const std::string_view name = kDayNames[value.DayOfWeek()];
                    text += count == 3 ? name.substr(0, 3) : name;
                } else {
                    text += NumberFormat::Padded(value.Day(), Width(count, 2));
                }
                return true;
            case 'H':
                text += NumberFormat::Padded(value.Hour(), Width(count, 2));
                return true;
            case 'h': {
                // Hours 0 and 12 both leave 0 here and must show as 12: 00:30 is 12:30 AM.
                const int32_t hour = value.Hour() % 12;
                text += NumberFormat::Padded(hour == 0 ? 12 : hour, Width(count, 2));
                return true;
            }
            case 'm':
                text += NumberFormat::Padded(value.Minute(), Width(count, 2));
                return true;
            case 's':
                text += NumberFormat::Padded(value.Second(), Width(count, 2));
                return true;
            case 't': {
                const std::string_view designator = value.Hour() < 12 ? "AM" : "PM";
                text += count == 1 ? designator.substr(0, 1) : designator;
                return true;
            }
            default:
                return false;
        }
    });
    return out;
}

std::string DateTimeFormat::FormatSpan(int64_t seconds, std::string_view pattern) {
    // The span's size: -90 s shows as 1 minute 30 seconds. The lowest int64 has no positive twin.
    const uint64_t size = seconds < 0 ? 0 - static_cast<uint64_t>(seconds) : static_cast<uint64_t>(seconds);
    // Each smaller unit holds only what the larger one leaves. 90061 s splits into 1 day, 1 hour,
    // 1 minute and 1 second, so a pattern without d loses the day.
    const auto days = static_cast<int64_t>(size / 86'400);
    const auto hours = static_cast<int64_t>(size / 3600 % 24);
    const auto minutes = static_cast<int64_t>(size / 60 % 60);
    const auto secs = static_cast<int64_t>(size % 60);
    std::string out;
    // Letters are case-sensitive and fewer than for dates: H, M, y and t are plain text in a span.
    Walk(pattern, out, [&](char letter, size_t count, std::string& text) {
        switch (letter) {
            case 'd':
                text += NumberFormat::Padded(days, Width(count, 8));
                return true;
            case 'h':
                text += NumberFormat::Padded(hours, Width(count, 2));
                return true;
            case 'm':
                text += NumberFormat::Padded(minutes, Width(count, 2));
                return true;
            case 's':
                text += NumberFormat::Padded(secs, Width(count, 2));
                return true;
            default:
                return false;
        }
    });
    return out;
}

}  // namespace Nimbel
