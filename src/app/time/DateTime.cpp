/*
 * Converts between tick counts, calendar fields, and UTC or local wall time. The whole state is a
 * tick count, a kind and a daylight-saving mark; the calendar fields are recomputed from the ticks
 * on each call. The constructors and the Add methods reject results outside the supported years,
 * and the Add methods test their argument before the arithmetic so that it cannot overflow.
 * ToLocalTime records the mark that ToUniversalTime later needs to pick the right one of two equal
 * wall times.
 */
#include "app/time/DateTime.h"

#include <chrono>
#include <limits>
#include <stdexcept>

#include "engine/core/TimeZone.h"

namespace Nimbel {

namespace {

struct Civil {
    int32_t year;
    int32_t month;
    int32_t day;
};

// Days since 0001-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day comes last.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Negative years are shifted first because C++ division
    // truncates toward zero.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // (153 * n + 2) / 5 gives the days before the nth month after March: April is n = 1 and gives
    // 31. For 2024-03-05, doy is 4, doe is 8770 and the result is 738949.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719162 is the day number of 1970-01-01 counted from 0001-01-01.
    return era * 146097 + doe - 719468 + 719162;
}

Civil CivilFromDays(int64_t days) {
    // Undoes the offsets of DaysFromCivil, so that day 0 of an era is a 1 March.
    const int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out the leap days before dividing by 365. On the last day of an era,
    // doe = 146096, they give 145999 / 365 = 399; without the final term the year would come out
    // as 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // Months 1 and 2 close the March-based year, so their calendar year is one higher.
    return {static_cast<int32_t>(yoe + era * 400 + (m <= 2)), static_cast<int32_t>(m),
            static_cast<int32_t>(d)};
}

bool IsLeap(int32_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int32_t DaysInMonth(int32_t y, int32_t m) {
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // `m` must be 1 to 12, as it indexes the table.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

int64_t CheckedTicks(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) throw std::out_of_range("date-time outside years 1 to 9999");
    return ticks;
}

constexpr int64_t kNanosecondsPerTick = 100;

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(CheckedTicks(ticks)), _kind(kind) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   DateTimeKind kind)
    : _kind(kind) {
    // The month range is tested before DaysInMonth runs, since `||` stops at the first true test
    // and a bad month would read outside its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw std::out_of_range("not a calendar date and time");
    }
    _ticks = DaysFromCivil(year, month, day) * TicksPerDay +
             (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * TicksPerSecond;
}

DateTime DateTime::FromSystemTime(engine::SystemTime utc) {
    return DateTime(engine::ToTicks(utc), DateTimeKind::Utc);
}

int32_t DateTime::Year() const {
    return CivilFromDays(_ticks / TicksPerDay).year;
}
int32_t DateTime::Month() const {
    return CivilFromDays(_ticks / TicksPerDay).month;
}
int32_t DateTime::Day() const {
    return CivilFromDays(_ticks / TicksPerDay).day;
}
int32_t DateTime::Hour() const {
    return static_cast<int32_t>(TimeOfDayTicks() / (3600 * TicksPerSecond));
}
int32_t DateTime::Minute() const {
    return static_cast<int32_t>(TimeOfDayTicks() / (60 * TicksPerSecond) % 60);
}
int32_t DateTime::Second() const {
    return static_cast<int32_t>(TimeOfDayTicks() / TicksPerSecond % 60);
}
int32_t DateTime::Millisecond() const {
    return static_cast<int32_t>(_ticks % TicksPerSecond / 10'000);
}
int32_t DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int32_t>((_ticks / TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares against the room left instead of adding first, because the sum itself could
    // overflow int64.
    if ((ticks > 0 && _ticks > MaxTicks - ticks) || (ticks < 0 && _ticks < -ticks)) {
        throw std::out_of_range("date-time outside years 1 to 9999");
    }
    return DateTime(_ticks + ticks, _kind);
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    // Bounds the count before the multiplication, which would overflow for a value such as
    // INT64_MAX. AddTicks then checks the resulting date.
    if (seconds > MaxTicks / TicksPerSecond || seconds < -MaxTicks / TicksPerSecond) {
        throw std::out_of_range("date-time outside years 1 to 9999");
    }
    return AddTicks(seconds * TicksPerSecond);
}

DateTime DateTime::AddDays(int64_t days) const {
    if (days > MaxTicks / TicksPerDay || days < -MaxTicks / TicksPerDay) {
        throw std::out_of_range("date-time outside years 1 to 9999");
    }
    return AddTicks(days * TicksPerDay);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    engine::LocalDateTime local;
    local.year = Year();
    local.month = Month();
    local.day = Day();
    local.hour = Hour();
    local.minute = Minute();
    local.second = Second();
    // The ticks below a second travel along as nanoseconds, so the conversion keeps them.
    local.nanosecond = static_cast<int32_t>(_ticks % TicksPerSecond * kNanosecondsPerTick);
    engine::SystemTime utc = engine::TimeZone::FromLocal(local);
    // Only a value from ToLocalTime carries a mark of 0 or 1. With -1 the time zone's own choice
    // stands.
    if (_daylightSaving >= 0 && engine::TimeZone::IsDaylightSaving(utc) != (_daylightSaving == 1)) {
        // A repeated hour: the other reading of the same wall time is an hour away.
        for (const auto shift : {std::chrono::hours(1), std::chrono::hours(-1)}) {
            const engine::LocalDateTime other = engine::TimeZone::ToLocal(utc + shift);
            // The shifted instant counts only if it shows the same wall time with the recorded
            // mark; otherwise the first conversion is kept.
            if (other.hour == local.hour && other.minute == local.minute && other.day == local.day &&
                other.isDaylightSaving == (_daylightSaving == 1)) {
                utc += shift;
                break;
            }
        }
    }
    return FromSystemTime(utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    const engine::SystemTime utc = engine::FromTicks(_ticks);
    const engine::LocalDateTime local = engine::TimeZone::ToLocal(utc);
    DateTime result = DateTime(local.year, local.month, local.day, local.hour, local.minute, local.second,
                               DateTimeKind::Local)
                          .AddTicks(local.nanosecond / kNanosecondsPerTick);
    // Set last, because AddTicks returns a new object whose mark is -1. Date and the other Add
    // methods drop the mark in the same way.
    result._daylightSaving = local.isDaylightSaving ? 1 : 0;
    return result;
}

}  // namespace Nimbel
