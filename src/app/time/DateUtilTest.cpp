/*
 * Drives the game clock through the fixture's controllable clock and time zone and compares the
 * results with fixed numbers. Advancing the clock passes real time, while setting its UTC time
 * changes the device's date, so the tests can tell the two apart. The server time is static state
 * that outlives a test, which is why one fixture clears it around each run. The fixture for the
 * remaining-time texts loads English strings instead, because its expectations are whole texts and
 * its input is a plain duration.
 */
#include "app/time/DateUtil.h"

#include <gtest/gtest.h>

#include <chrono>

#include "app/text/TextManager.h"
#include "engine/platform/Resources.h"
#include "engine/testing/EngineFixture.h"

namespace {

using Nimbel::DateTime;
using Nimbel::DateTimeKind;
using Nimbel::DateUtil;

// The fixture's clock is expected to start here. Later tests add whole days to it, so its being a
// Monday at midnight UTC matters to the weekday cases.
constexpr int64_t kFixtureStart = 1'704'067'200;  // 2024-01-01 00:00:00 UTC, a Monday

class DateUtilTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The server time lives for the process; each test starts without one.
        DateUtil::SetIsServerTimeUpdated(false);
    }
    // Cleared again on the way out, so that tests of other fixtures in the same process don't
    // inherit a server time.
    void TearDown() override {
        DateUtil::SetIsServerTimeUpdated(false);
        EngineFixture::TearDown();
    }
    static engine::SystemTime Utc(int64_t unixSeconds) {
        return engine::SystemTime(std::chrono::seconds(unixSeconds));
    }
};

TEST_F(DateUtilTest, DeviceClockStandsInBeforeAnyServerTime) {
    EXPECT_FALSE(DateUtil::IsServerTimeUpdated());
    EXPECT_EQ(DateUtil::UnixTimeNow(), kFixtureStart);
    EXPECT_EQ(DateUtil::ServerUnixTime(), kFixtureStart);
    EXPECT_EQ(DateUtil::TimeDifference(), 0);
    EXPECT_TRUE(DateUtil::IsValidLocalTime());

    // With no server time the game time has no reference point of its own, so it follows a changed
    // device clock directly.
    Clock().SetUtcNow(Utc(kFixtureStart + 500));
    EXPECT_EQ(DateUtil::ServerUnixTime(), kFixtureStart + 500);
}

TEST_F(DateUtilTest, ServerTimeRunsOnWholeSecondsOfRealTime) {
    Clock().Advance(12.9);
    DateUtil::SetServerTime(1000);
    EXPECT_TRUE(DateUtil::IsServerTimeUpdated());
    EXPECT_EQ(DateUtil::ServerTimeUpdatedAt(), 1000);
    EXPECT_EQ(DateUtil::ServerUnixTime(), 1000);

    // Real time is cut to whole seconds at both ends before subtracting: 12.9 gives 12, 20.2 gives
    // 20, so 8 s have passed and the clock reads 1008. Truncating the difference of 7.3 s would
    // give 1007.
    Clock().Advance(7.3);  // 20.2 s of real time
    EXPECT_EQ(DateUtil::ServerUnixTime(), 1008);

    // The device clock's setting does not move the game time.
    Clock().SetUtcNow(Utc(kFixtureStart + 86'400));
    EXPECT_EQ(DateUtil::ServerUnixTime(), 1008);

    // A later server time replaces the reference point.
    DateUtil::SetServerTime(5000);
    // Real time goes from 20.2 s to 21.2 s, so whole seconds move from 20 to 21 and one second is
    // added to the new reference.
    Clock().Advance(1.0);
    EXPECT_EQ(DateUtil::ServerUnixTime(), 5001);
}

TEST_F(DateUtilTest, LocalTimeIsInvalidOnlyWhenTheDeviceIsBehindByFiveMinutes) {
    DateUtil::SetServerTime(kFixtureStart);
    struct Case {
        int64_t deviceOffset;
        bool valid;
    };
    // Real time stands still here, so the game time stays at the start value and the difference is
    // the offset negated. A lag of 299 s passes and 300 s fails. A device a whole day ahead still
    // passes, since only lagging counts.
    for (const Case c : {Case{0, true}, Case{-299, true}, Case{-300, false}, Case{86'400, true}}) {
        Clock().SetUtcNow(Utc(kFixtureStart + c.deviceOffset));
        EXPECT_EQ(DateUtil::IsValidLocalTime(), c.valid) << c.deviceOffset;
        EXPECT_EQ(DateUtil::TimeDifference(), -c.deviceOffset);
    }
}

TEST_F(DateUtilTest, UnixSecondsAndLocalDates) {
    UseTimeZone("Asia/Tokyo");
    // Tokyo is nine hours ahead of UTC without daylight saving, so the epoch reads 09:00 there and
    // 9 * 3600 = 32,400 is the offset in the cases below.
    const DateTime local = DateUtil::DateFromUnixTime(0);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(1970, 1, 1, 9, 0, 0, DateTimeKind::Local));

    EXPECT_EQ(DateUtil::UnixTimeFromDate(DateTime(1970, 1, 1, 9, 0, 0, DateTimeKind::Local)), 0);
    EXPECT_EQ(DateUtil::UnixTimeFromDate(DateTime(1970, 1, 1, 9, 0, 0, DateTimeKind::Unspecified)), 0);
    // The same clock reading marked as UTC is a different instant, nine hours after the epoch.
    EXPECT_EQ(DateUtil::UnixTimeFromDate(DateTime(1970, 1, 1, 9, 0, 0, DateTimeKind::Utc)), 32'400);
    // Seconds are truncated toward zero, before and after the epoch.
    const DateTime utcEpoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    // The tick counts are half a second before the epoch and one and a half after it. Rounding
    // down would give -1 for the first.
    EXPECT_EQ(DateUtil::UnixTimeFromDate(utcEpoch.AddTicks(-5'000'000)), 0);
    EXPECT_EQ(DateUtil::UnixTimeFromDate(utcEpoch.AddTicks(15'000'000)), 1);

    // Midnight of 1 January in Tokyo is 15:00 UTC on the day before, hence the negative result;
    // the next midnight is 86,400 s later, at 54,000. The typed zero selects the overload that
    // takes Unix seconds.
    EXPECT_EQ(DateUtil::UnixTimeAtBeginningOfDay(int64_t{0}, 0), -32'400);
    EXPECT_EQ(DateUtil::UnixTimeAtBeginningOfDay(int64_t{0}, 1), 54'000);
    EXPECT_EQ(DateUtil::UnixTimeAtBeginningOfDay(int64_t{0}, -1), -32'400 - 86'400);
}

TEST_F(DateUtilTest, DayLengthAcrossDaylightSavingChanges) {
    UseTimeZone("America/New_York");
    struct Case {
        DateTime day;
        int64_t hours;
    };
    const Case cases[] = {
        {DateTime(2024, 3, 10, 0, 0, 0, DateTimeKind::Local), 23},  // clocks go forward
        {DateTime(2024, 11, 3, 0, 0, 0, DateTimeKind::Local), 25},  // clocks go back
        {DateTime(2024, 6, 1, 0, 0, 0, DateTimeKind::Local), 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        const int64_t begin = DateUtil::UnixTimeAtBeginningOfDay(c.day, 0);
        // The next midnight has to come from the calendar. Adding 86,400 s to the first would miss
        // it by an hour on both change days.
        EXPECT_EQ(DateUtil::UnixTimeAtBeginningOfDay(c.day, 1) - begin, c.hours * 3600);
        EXPECT_EQ(DateUtil::RemainingDayTime(c.day), c.hours * 3600);
        // Later in the day, too, through the same local date.
        const DateTime noon = c.day.AddTicks(12 * 3600 * DateTime::TicksPerSecond);
        EXPECT_EQ(DateUtil::UnixTimeAtBeginningOfDay(noon, 1) - begin, c.hours * 3600);
        // Goes from noon to Unix seconds and into the other overload, which must find the same
        // midnight even though the UTC offset at noon differs from the one at the start of a
        // change day.
        EXPECT_EQ(DateUtil::UnixTimeAtBeginningOfDay(DateUtil::UnixTimeFromDate(noon), 0), begin);
    }
}

TEST_F(DateUtilTest, LocalDatesConvertBackToTheirInstantAcrossDaylightSavingChanges) {
    UseTimeZone("America/New_York");
    // 2024-11-03 01:30 happens twice (05:30 and 06:30 UTC); 2024-03-10 02:30 never happens.
    for (const int64_t t : {1'730'611'800, 1'730'615'400, 1'710'052'200, 1'710'055'800}) {
        const DateTime local = DateUtil::DateFromUnixTime(t);
        EXPECT_EQ(DateUtil::UnixTimeFromDate(local), t) << t;
    }
    // Both instants read 01:30 and compare equal, yet each converted back to its own second above.
    // What tells them apart is therefore carried by the value but ignored by equality.
    EXPECT_EQ(DateUtil::DateFromUnixTime(1'730'611'800), DateUtil::DateFromUnixTime(1'730'615'400));
}

TEST_F(DateUtilTest, RemainingDayTimeTruncatesToWholeSeconds) {
    const DateTime midnight(2024, 1, 2, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(DateUtil::RemainingDayTime(midnight), 86'400);
    // Half a second is left of the day, which truncates to 0, so a result of 0 doesn't mean that
    // midnight has been reached.
    EXPECT_EQ(
        DateUtil::RemainingDayTime(DateTime(2024, 1, 2, 23, 59, 59, DateTimeKind::Utc).AddTicks(5'000'000)),
        0);
    EXPECT_EQ(DateUtil::RemainingDayTime(DateTime(2024, 1, 2, 23, 0, 0, DateTimeKind::Utc)), 3600);
    UseTimeZone("Asia/Tokyo");
    // Counted to local midnight: 18:00 leaves 6 hours. The same instant is 09:00 UTC, which would
    // leave 15.
    EXPECT_EQ(DateUtil::RemainingDayTime(DateTime(2024, 1, 2, 18, 0, 0, DateTimeKind::Local)), 6 * 3600);
}

TEST_F(DateUtilTest, OpenDayTypeOfTheServerAwareDate) {
    struct Case {
        int64_t day;  // days after Monday 2024-01-01
        OpenDayType expected;
    };
    // Sunday is the case to watch. A weekday number that counts from Sunday as 0, plus one,
    // matches this enum from Monday to Saturday but gives 1, which is None, for Sunday.
    const Case cases[] = {
        {0, OpenDayType::Monday},   {1, OpenDayType::Tuesday}, {2, OpenDayType::Wednesday},
        {3, OpenDayType::Thursday}, {4, OpenDayType::Friday},  {5, OpenDayType::Saturday},
        {6, OpenDayType::Sunday},
    };
    for (const auto& c : cases) {
        // The device clock stays on the Monday; only the server time says which day it is.
        DateUtil::SetServerTime(kFixtureStart + c.day * 86'400 + 12 * 3600);
        EXPECT_EQ(DateUtil::CurrentOpenDayType(), c.expected) << c.day;
    }
    // The weekday is the local one: Saturday 20:00 UTC is Sunday morning in Tokyo.
    UseTimeZone("Asia/Tokyo");
    // Five days after the Monday is Saturday; 20:00 UTC plus nine hours is 05:00 on Sunday.
    DateUtil::SetServerTime(kFixtureStart + 5 * 86'400 + 20 * 3600);
    EXPECT_EQ(DateUtil::CurrentOpenDayType(), OpenDayType::Sunday);
}

TEST_F(DateUtilTest, FormatDateTimeInLocalOrUniversalTime) {
    UseTimeZone("Asia/Tokyo");
    const int64_t t = 1'709'647'629;  // 2024-03-05 14:07:09 UTC
    EXPECT_EQ(DateUtil::FormatDateTime(t, "yyyy/MM/dd HH:mm:ss", false), "2024/03/05 23:07:09");
    EXPECT_EQ(DateUtil::FormatDateTime(t, "yyyy/MM/dd HH:mm:ss", true), "2024/03/05 14:07:09");
    // 3725 s is 1 * 3600 + 2 * 60 + 5. Each doubled backslash reaches the formatter as one, which
    // makes the colon a literal.
    EXPECT_EQ(DateUtil::FormatTimeSpan(3725, "hh\\:mm\\:ss"), "01:02:05");
}

class RemainingTimeTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The root has to be set before the load, which looks for the texts beneath it.
        engine::Resources::SetRoot(GAME_TESTDATA_DIR);
        TextManager::Instance().LoadFromFile("en");
    }
};

TEST_F(RemainingTimeTest, MostSignificantUnitWithTheDefaults) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // A count above its limit moves on to the next unit. 3540 s is exactly 59 minutes and stays;
    // 3541 s rounds up to 60, over the limit, and becomes 1 hour. Likewise 82,801 s rounds up to
    // 24 hours, over 23, and becomes 1 day. Negative time counts as zero.
    const Case cases[] = {
        {0, "0 min"},   {-30, "0 min"},    {1, "1 min"},      {61, "2 min"},     {3540, "59 min"},
        {3541, "1 hr"}, {82'800, "23 hr"}, {82'801, "1 day"}, {86'400, "1 day"}, {90'000, "2 day"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateUtil::RemainingTimeToString(c.seconds, true), c.text) << c.seconds;

    // Rounding off.
    const Case roundedOff[] = {{61, "1 min"}, {3599, "59 min"}, {3600, "1 hr"}, {90'000, "1 day"}};
    // The limit is compared with the count after division: 3599 s is cut to 59 minutes and stays,
    // while 3600 s gives 60 and becomes an hour.
    for (const auto& c : roundedOff) {
        EXPECT_EQ(DateUtil::RemainingTimeToString(c.seconds, false), c.text) << c.seconds;
    }
}

TEST_F(RemainingTimeTest, PrecisionAndLimits) {
    using Formatter = DateUtil::MostSignificantTimeFormatter;
    using Precision = Formatter::TimePrecision;
    struct Case {
        Precision precision;
        bool roundUp;
        int64_t maxHours;
        int64_t seconds;
        const char* text;
    };
    // Precision sets the smallest unit that may appear, so 59 s at hour precision is 1 hour
    // rounded up or 0 hours cut off, never minutes. Raising the hour limit to 24 lets a full day
    // print as "24 hr".
    const Case cases[] = {
        {Precision::Minutes, false, 24, 86'400, "24 hr"}, {Precision::Minutes, true, 23, 86'400, "1 day"},
        {Precision::Seconds, true, 23, 59, "59 sec"},     {Precision::Seconds, true, 23, 60, "1 min"},
        {Precision::Seconds, true, 23, -5, "0 sec"},      {Precision::Hours, true, 23, 59, "1 hr"},
        {Precision::Hours, false, 23, 59, "0 hr"},        {Precision::Days, true, 23, 1, "1 day"},
        {Precision::Days, false, 23, 1, "0 day"},
    };
    for (const auto& c : cases) {
        Formatter formatter;
        formatter.Precision = c.precision;
        formatter.RoundUp = c.roundUp;
        formatter.MaxHours = c.maxHours;
        EXPECT_EQ(formatter.Format(c.seconds), c.text) << static_cast<int>(c.precision) << " " << c.seconds;
    }
}

}  // namespace
