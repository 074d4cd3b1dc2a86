#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/Clock.h"

namespace engine {

// A wall-clock date and time in the local time zone.
struct LocalDateTime {
    int32_t year = 1970;
    int32_t month = 1;  // 1..12
    int32_t day = 1;    // 1..31
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t nanosecond = 0;
    int32_t weekday = 4;  // 0 Sunday .. 6 Saturday
    int32_t yearDay = 0;  // 0..365
    bool isDaylightSaving = false;
    int32_t utcOffsetSeconds = 0;  // local minus UTC

    bool operator==(const LocalDateTime&) const = default;
};

// The process's local time zone, set through TZ (an IANA name such as "Asia/Tokyo" or a POSIX rule such as
// "JST-9"), and conversions between the device's UTC clock and local wall time.
class TimeZone {
public:
    static void Set(const std::string& tz);
    // The TZ value in effect, empty when unset (the system's zone).
    static std::string Current();

    static LocalDateTime ToLocal(SystemTime utc);
    // Reads year..nanosecond of the local time; the other fields are ignored. A wall time that a daylight
    // saving change skips or repeats is resolved by the C library.
    static SystemTime FromLocal(const LocalDateTime& local);
    static std::chrono::seconds UtcOffset(SystemTime utc) {
        return std::chrono::seconds(ToLocal(utc).utcOffsetSeconds);
    }
    static bool IsDaylightSaving(SystemTime utc) { return ToLocal(utc).isDaylightSaving; }
};

}  // namespace engine
