/*
 * Keeps an estimate of the server's clock and converts between Unix seconds, dates and display
 * text. SetServerTime stores a server reading together with the engine's running time, and
 * ServerUnixTime adds the time elapsed since; until a reading is marked as set, the device clock
 * stands in. Unix times become device-local dates through DateFromUnixTime, so day boundaries and
 * weekdays follow the device's time zone. The clock state is static and shared by all callers.
 */
#include "app/time/DateUtil.h"

#include <cmath>

#include "app/text/NumberFormat.h"
#include "app/text/TextManager.h"
#include "app/time/DateTimeFormat.h"
#include "engine/core/Engine.h"

namespace Nimbel {

namespace {
// 1970-01-01 is day 719162, and 719162 * 864,000,000,000 ticks a day gives this value.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
}  // namespace

const DateTime DateUtil::UNIX_EPOCH(kUnixEpochTicks, DateTimeKind::Utc);
int64_t DateUtil::_serverTime = 0;
int64_t DateUtil::_realTimeServerTimeUpdatedAt = 0;
bool DateUtil::_isServerTimeUpdated = false;

int64_t DateUtil::RealTimeSeconds() {
    return static_cast<int64_t>(std::trunc(engine::Engine::Instance().GetTime().RealtimeSinceStartup()));
}

void DateUtil::SetServerTime(int64_t serverTime) {
    _serverTime = serverTime;
    // Both values must be taken together, as ServerUnixTime measures the elapsed time from this
    // reading.
    _realTimeServerTimeUpdatedAt = RealTimeSeconds();
    _isServerTimeUpdated = true;
}

int64_t DateUtil::ServerUnixTime() {
    if (!_isServerTimeUpdated) return UnixTimeNow();
    // Elapsed time comes from the engine's running time, so changing the device clock does not
    // move it. With 1000 stored at 10.9 s and read at 12.1 s, the result is 1000 + 12 - 10 = 1002;
    // cutting both readings to whole seconds can put it off by less than a second.
    return _serverTime + RealTimeSeconds() - _realTimeServerTimeUpdatedAt;
}

DateTime DateUtil::ServerTime() {
    return DateFromUnixTime(ServerUnixTime());
}

int64_t DateUtil::UnixTimeNow() {
    return UnixTimeFromDate(DateTime::FromSystemTime(engine::Engine::Instance().GetTime().UtcNow()));
}

int64_t DateUtil::TimeDifference() {
    // Positive when the server is ahead of the device.
    return ServerUnixTime() - UnixTimeNow();
}

bool DateUtil::IsValidLocalTime() {
    return TimeDifference() < 300;
}

int64_t DateUtil::ServerTimeUpdatedAt() {
    // The value last passed to SetServerTime, without the time elapsed since.
    return _serverTime;
}

bool DateUtil::IsServerTimeUpdated() {
    return _isServerTimeUpdated;
}

void DateUtil::SetIsServerTimeUpdated(bool updated) {
    // Changes only the flag: false returns ServerUnixTime to the device clock, and true brings the
    // stored reading back into use.
    _isServerTimeUpdated = updated;
}

DateTime DateUtil::DateFromUnixTime(int64_t unixTime) {
    return UNIX_EPOCH.AddSeconds(unixTime).ToLocalTime();
}

int64_t DateUtil::UnixTimeFromDate(const DateTime& dateTime) {
    // Ticks division truncates toward zero, as the seconds of a span do.
    return (dateTime.ToUniversalTime().Ticks() - UNIX_EPOCH.Ticks()) / DateTime::TicksPerSecond;
}

int64_t DateUtil::UnixTimeAtBeginningOfDay(const DateTime& date, int32_t dayOffset) {
    // The offset moves the calendar date before the conversion to UTC, so the result is a local
    // midnight even when a day between has 23 or 25 hours.
    return UnixTimeFromDate(date.Date().AddDays(dayOffset));
}

int64_t DateUtil::UnixTimeAtBeginningOfDay(int64_t time, int32_t dayOffset) {
    return UnixTimeAtBeginningOfDay(DateFromUnixTime(time), dayOffset);
}

int64_t DateUtil::RemainingDayTime(const DateTime& dateTime) {
    // Measured on the UTC line rather than the wall clock, so that the hour a daylight-saving change
    // adds or removes is counted.
    const int64_t now = dateTime.ToUniversalTime().Ticks();
    // Date() keeps the kind, so a UTC value counts to UTC midnight and a local one to local
    // midnight.
    const int64_t nextMidnight = dateTime.Date().AddDays(1).ToUniversalTime().Ticks();
    return (nextMidnight - now) / DateTime::TicksPerSecond;
}

OpenDayType DateUtil::CurrentOpenDayType() {
    const int32_t weekday = ServerTime().DayOfWeek();  // 0 Sunday .. 6 Saturday
    // Monday, weekday 1, becomes the enum value 2. Sunday is named directly because the same shift
    // would give it 1.
    return weekday == 0 ? OpenDayType::Sunday : static_cast<OpenDayType>(weekday + 1);
}

std::string DateUtil::FormatDateTime(int64_t unixTime, std::string_view formatString, bool universalTime) {
    DateTime date = DateFromUnixTime(unixTime);
    // The local date remembers its daylight-saving state, so converting back gives the same
    // instant even in a repeated hour.
    if (universalTime) date = date.ToUniversalTime();
    return DateTimeFormat::FormatDate(date, formatString);
}

std::string DateUtil::FormatTimeSpan(int64_t second, std::string_view formatString) {
    return DateTimeFormat::FormatSpan(second, formatString);
}

std::string DateUtil::RemainingTimeToString(int64_t timeInSeconds, bool roundup) {
    MostSignificantTimeFormatter formatter;
    formatter.RoundUp = roundup;
    return formatter.Format(timeInSeconds);
}

int64_t DateUtil::MostSignificantTimeFormatter::DivisionFunc(int64_t numerator, int64_t denominator) const {
    const int64_t quotient = numerator / denominator;
    // 61 s in minutes gives 2 when rounding up and 1 otherwise; an exact multiple stays as it is.
    return RoundUp && numerator % denominator > 0 ? quotient + 1 : quotient;
}

// Tries units from the finest that Precision allows and takes the first whose count is within its
// maximum. Days have no maximum, so they take whatever is left. Negative input counts as 0.
std::string DateUtil::MostSignificantTimeFormatter::Format(int64_t timeInSeconds) const {
    const int64_t t = timeInSeconds < 0 ? 0 : timeInSeconds;
    auto text = [](int64_t count, const char* unitKey) {
        return NumberFormat::Decimal(count) + TextManager::Get(unitKey);
    };
    if (Precision == TimePrecision::Seconds && t <= MaxSeconds) return text(t, "ui_second");
    if (Precision == TimePrecision::Seconds || Precision == TimePrecision::Minutes) {
        const int64_t m = DivisionFunc(t, 60);
        if (m <= MaxMinutes) return text(m, "ui_minute");
    }
    if (Precision == TimePrecision::Seconds || Precision == TimePrecision::Minutes ||
        Precision == TimePrecision::Hours) {
        // Divides the seconds again rather than the minutes above, so rounding happens once.
        const int64_t h = DivisionFunc(t, 3600);
        if (h <= MaxHours) return text(h, "ui_hour");
    }
    return text(DivisionFunc(t, 86'400), "ui_day");
}

}  // namespace Nimbel
