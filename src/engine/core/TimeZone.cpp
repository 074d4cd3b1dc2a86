/*
 * Converts between UTC and local time through the C library, whose zone comes from the TZ
 * environment variable. Set changes that variable for the whole process, so later conversions in
 * both directions follow it.
 */
#include "engine/core/TimeZone.h"

#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace engine {

void TimeZone::Set(const std::string& tz) {
    if (tz.empty()) {
        unsetenv("TZ");
    } else {
        setenv("TZ", tz.c_str(), 1);
    }
    // localtime_r need not read TZ again by itself, so without this call a new zone could go
    // unnoticed.
    tzset();
}

std::string TimeZone::Current() {
    const char* tz = std::getenv("TZ");
    return tz ? tz : "";
}

LocalDateTime TimeZone::ToLocal(SystemTime utc) {
    // Rounding down keeps the nanoseconds from going negative before 1970: -0.25 s becomes second
    // -1 plus 750,000,000 ns.
    auto seconds = std::chrono::floor<std::chrono::seconds>(utc);
    std::time_t t = static_cast<std::time_t>(seconds.time_since_epoch().count());
    std::tm tm{};
    if (!localtime_r(&t, &tm)) throw std::out_of_range("time outside the local calendar");
    LocalDateTime local;
    local.year = tm.tm_year + 1900;
    local.month = tm.tm_mon + 1;
    local.day = tm.tm_mday;
    local.hour = tm.tm_hour;
    local.minute = tm.tm_min;
    local.second = tm.tm_sec;
    local.nanosecond = static_cast<int32_t>(std::chrono::nanoseconds(utc - seconds).count());
    local.weekday = tm.tm_wday;
    local.yearDay = tm.tm_yday;
    local.isDaylightSaving = tm.tm_isdst > 0;
    local.utcOffsetSeconds = static_cast<int32_t>(tm.tm_gmtoff);
    return local;
}

SystemTime TimeZone::FromLocal(const LocalDateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // A negative value has mktime work out whether daylight saving applies.
    tm.tm_isdst = -1;
    std::time_t t = mktime(&tm);
    return SystemTime(std::chrono::seconds(t)) + std::chrono::nanoseconds(local.nanosecond);
}

}  // namespace engine
