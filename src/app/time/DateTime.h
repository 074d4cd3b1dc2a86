#pragma once

#include <cstdint>

#include "engine/core/Clock.h"

namespace Nimbel {

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date and time of day in 100 ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian),
// with a kind that says whether it is UTC or device local wall time. Years 1 to 9999; anything outside
// throws std::out_of_range.
class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;  // 9999-12-31 23:59:59.9999999

    DateTime() = default;
    DateTime(int64_t ticks, DateTimeKind kind);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
             int32_t second = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    // The device clock reading as a UTC date-time.
    static DateTime FromSystemTime(engine::SystemTime utc);

    int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }

    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t Hour() const;
    int32_t Minute() const;
    int32_t Second() const;
    int32_t Millisecond() const;
    // 0 Sunday .. 6 Saturday.
    int32_t DayOfWeek() const;
    int64_t TimeOfDayTicks() const { return _ticks % TicksPerDay; }
    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(_ticks - TimeOfDayTicks(), _kind); }

    DateTime AddTicks(int64_t ticks) const;
    DateTime AddSeconds(int64_t seconds) const;
    DateTime AddDays(int64_t days) const;

    // An unspecified kind counts as local here, and as UTC in ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // The same instant on the same clock: ticks and kind.
    bool operator==(const DateTime& other) const { return _ticks == other._ticks && _kind == other._kind; }

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
    // For a local time made from a UTC one: whether it was daylight-saving time, so that a wall time the
    // autumn change repeats converts back to the instant it came from. -1 when unknown.
    int8_t _daylightSaving = -1;
};

}  // namespace Nimbel
