/*
 * Converts between Unix seconds and the 29-character HTTP date text by way of a day count and a
 * calendar date. Parse checks the layout, reads the numbers, turns the date into days and back
 * again to prove that it exists, then compares the weekday. Format goes the other way, from
 * seconds to days to date. The calendar arithmetic uses integers alone.
 */
#include "engine/http/HttpDate.h"

#include <array>
#include <cstdio>

namespace engine::http {

namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int64_t kSecondsPerDay = 86400;
// Unix days of 0001-01-01 and of 9999-12-31.
constexpr int64_t kFirstDay = -719162;
constexpr int64_t kLastDay = 2932896;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    // January and February count towards the year before, so the year starts in March and the leap
    // day comes last, where it shifts no other month.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // Days before the month, counted from March: April gives (153 * 1 + 2) / 5 = 31, the length of
    // March.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the era is 4 and dayOfEra 135080, so 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    int64_t year;
    int64_t month;
    int64_t day;
};

Civil CivilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

// 0 Sunday .. 6 Saturday; 1970-01-01 was a Thursday.
int64_t WeekdayOf(int64_t days) {
    // % keeps the sign, so earlier days need the second branch: -5 gives 0 + 6, a Saturday, where
    // the first would give -1.
    return days >= -4 ? (days + 4) % 7 : (days + 5) % 7 + 6;
}

// Exactly `width` decimal digits at `at`.
std::optional<int64_t> Digits(std::string_view text, std::size_t at, std::size_t width) {
    // Indexing is unchecked, so the caller must have checked the length, as Parse does first.
    int64_t value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

template <std::size_t N>
std::optional<int64_t> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<int64_t>(i);
    }
    return std::nullopt;
}

}  // namespace

std::optional<int64_t> HttpDate::Parse(std::string_view text) {
    // "Www, DD Mmm YYYY hh:mm:ss GMT"
    constexpr std::string_view kShape = "Www, DD Mmm YYYY hh:mm:ss GMT";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t at : {3u, 4u, 7u, 11u, 16u, 19u, 22u, 25u}) {
        if (text[at] != kShape[at]) return std::nullopt;
    }
    if (text.substr(26) != "GMT") return std::nullopt;
    const auto weekday = IndexOf(kWeekdays, text.substr(0, 3));
    const auto day = Digits(text, 5, 2);
    const auto month = IndexOf(kMonths, text.substr(8, 3));
    const auto year = Digits(text, 12, 4);
    const auto hour = Digits(text, 17, 2);
    const auto minute = Digits(text, 20, 2);
    const auto second = Digits(text, 23, 2);
    if (!weekday || !day || !month || !year || !hour || !minute || !second) return std::nullopt;
    if (*year < 1 || *hour > 23 || *minute > 59 || *second > 59 || *day < 1) return std::nullopt;
    const int64_t days = DaysFromCivil(*year, *month + 1, *day);
    // A day past the month's end would roll into the next month.
    const Civil check = CivilFromDays(days);
    // This is also the day's upper limit: 31 Apr comes back as 1 May, so the month differs and the
    // text is refused.
    if (check.month != *month + 1 || check.day != *day) return std::nullopt;
    if (WeekdayOf(days) != *weekday) return std::nullopt;
    return days * kSecondsPerDay + *hour * 3600 + *minute * 60 + *second;
}

std::optional<std::string> HttpDate::Format(int64_t unixSeconds) {
    // Rounds down before 1970, so -1 falls on day -1 and not day 0. Adding 1 before negating keeps
    // the smallest int64_t from overflowing.
    const int64_t days =
        unixSeconds >= 0 ? unixSeconds / kSecondsPerDay : -((-(unixSeconds + 1)) / kSecondsPerDay) - 1;
    // Has to precede the multiplication below, which could overflow for extreme days. It also
    // holds the year to four digits, so the text and its terminator fit the buffer.
    if (days < kFirstDay || days > kLastDay) return std::nullopt;
    const int64_t secondOfDay = unixSeconds - days * kSecondsPerDay;
    const Civil date = CivilFromDays(days);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT",
                  kWeekdays[static_cast<std::size_t>(WeekdayOf(days))].data(), static_cast<int>(date.day),
                  kMonths[static_cast<std::size_t>(date.month - 1)].data(), static_cast<int>(date.year),
                  static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                  static_cast<int>(secondOfDay % 60));
    return std::string(buffer);
}

}  // namespace engine::http
