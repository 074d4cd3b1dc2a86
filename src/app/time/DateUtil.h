#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/time/DateTime.h"
#include "app/time/OpenDayType.h"

namespace Nimbel {

// The game's clock: the last server time plus the real time elapsed since it arrived, so that it keeps
// running between replies without trusting the device clock (the device clock stands in until the first
// server time). Also conversions between Unix seconds and device local dates, day boundaries and the
// date, span and remaining-time texts.
class DateUtil {
public:
    static const DateTime UNIX_EPOCH;

    // Formats a remaining duration as one count and one unit text ("ui_second" … "ui_day").
    class MostSignificantTimeFormatter {
    public:
        enum class TimePrecision { Seconds = 0, Minutes = 1, Hours = 2, Days = 3 };

        TimePrecision Precision = TimePrecision::Minutes;
        int64_t MaxSeconds = 59;
        int64_t MaxMinutes = 59;
        int64_t MaxHours = 23;
        bool RoundUp = true;

        std::string Format(int64_t timeInSeconds) const;
        // Integer division; with RoundUp a remainder adds one.
        int64_t DivisionFunc(int64_t numerator, int64_t denominator) const;
    };

    static void SetServerTime(int64_t serverTime);
    static int64_t ServerUnixTime();
    static DateTime ServerTime();
    // The device clock in Unix seconds.
    static int64_t UnixTimeNow();
    // Game time minus device time, in seconds.
    static int64_t TimeDifference();
    // False once the device clock is 300 s or more behind the game time.
    static bool IsValidLocalTime();
    static int64_t ServerTimeUpdatedAt();
    static bool IsServerTimeUpdated();
    static void SetIsServerTimeUpdated(bool updated);

    static DateTime DateFromUnixTime(int64_t unixTime);
    // A local or unspecified date-time counts as device local time.
    static int64_t UnixTimeFromDate(const DateTime& dateTime);
    // Midnight of the date, `dayOffset` calendar days on, so a day across a daylight-saving change is 23
    // or 25 hours long.
    static int64_t UnixTimeAtBeginningOfDay(const DateTime& date, int32_t dayOffset);
    static int64_t UnixTimeAtBeginningOfDay(int64_t time, int32_t dayOffset);
    // Seconds from the date-time to the next midnight of its day, truncated: 86,400 at 00:00:00 of an
    // ordinary day, 82,800 or 90,000 at 00:00:00 of a day that gains or loses a local hour.
    static int64_t RemainingDayTime(const DateTime& dateTime);
    static OpenDayType CurrentOpenDayType();

    // The Unix time as device local time (as UTC when `universalTime`), in the custom date pattern.
    static std::string FormatDateTime(int64_t unixTime, std::string_view formatString, bool universalTime);
    // A span of seconds in the custom span pattern, such as "hh\:mm\:ss".
    static std::string FormatTimeSpan(int64_t second, std::string_view formatString);
    static std::string RemainingTimeToString(int64_t timeInSeconds, bool roundup);

    DateUtil() = delete;

private:
    static int64_t RealTimeSeconds();

    static int64_t _serverTime;
    static int64_t _realTimeServerTimeUpdatedAt;
    static bool _isServerTimeUpdated;
};

}  // namespace Nimbel
