/*
 * Checks the conversion between UTC instants and local wall time in both directions, using fixed
 * instants whose local fields are known. The zone is shared state behind static calls, so a test
 * picks it with UseTimeZone before converting. The last test pins the zone and the clock that the
 * fixture starts with.
 */
#include "engine/core/TimeZone.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

using TimeZoneTest = testing::EngineFixture;

SystemTime Utc(int64_t unixSeconds) {
    return SystemTime(std::chrono::seconds(unixSeconds));
}

TEST_F(TimeZoneTest, LocalWallTimeFollowsTheZoneAndDaylightSaving) {
    struct Case {
        const char* tz;
        int64_t unixSeconds;
        LocalDateTime expected;  // year, month, day, hour, minute, second, ns, weekday, yearDay, dst, offset
    };
    // Weekdays count from Sunday as 0 and days of the year from 0, so 2023-12-31 gives 0 and 364.
    // In the POSIX form "JST-9" the sign counts westward, so -9 lies nine hours ahead of UTC.
    const Case cases[] = {
        // 2024-01-01 00:00:00 UTC, a Monday.
        {"UTC", 1704067200, {2024, 1, 1, 0, 0, 0, 0, 1, 0, false, 0}},
        {"Asia/Tokyo", 1704067200, {2024, 1, 1, 9, 0, 0, 0, 1, 0, false, 9 * 3600}},
        {"JST-9", 1704067200, {2024, 1, 1, 9, 0, 0, 0, 1, 0, false, 9 * 3600}},
        // New York the evening before, then in summer time on 2024-07-01 12:00 UTC.
        {"America/New_York", 1704067200, {2023, 12, 31, 19, 0, 0, 0, 0, 364, false, -5 * 3600}},
        {"America/New_York", 1719835200, {2024, 7, 1, 8, 0, 0, 0, 1, 182, true, -4 * 3600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        UseTimeZone(c.tz);
        EXPECT_EQ(TimeZone::Current(), c.tz);
        LocalDateTime local = TimeZone::ToLocal(Utc(c.unixSeconds));
        EXPECT_EQ(local, c.expected);
        EXPECT_EQ(TimeZone::FromLocal(local), Utc(c.unixSeconds));
        EXPECT_EQ(TimeZone::UtcOffset(Utc(c.unixSeconds)).count(), c.expected.utcOffsetSeconds);
        EXPECT_EQ(TimeZone::IsDaylightSaving(Utc(c.unixSeconds)), c.expected.isDaylightSaving);
    }
}

TEST_F(TimeZoneTest, SubSecondsSurviveTheRoundTrip) {
    UseTimeZone("Asia/Tokyo");
    SystemTime t = Utc(1704067200) + std::chrono::nanoseconds(123456700);
    LocalDateTime local = TimeZone::ToLocal(t);
    EXPECT_EQ(local.nanosecond, 123456700);
    EXPECT_EQ(TimeZone::FromLocal(local), t);
    // Before 1970 the second still floors towards the past.
    LocalDateTime early = TimeZone::ToLocal(Utc(-1) + std::chrono::milliseconds(500));
    // Half a second before 1970 floors to second -1 plus 500000000 ns; truncating towards zero
    // would give second 0 and a negative rest.
    EXPECT_EQ(early.second, 59);
    EXPECT_EQ(early.nanosecond, 500000000);
}

TEST_F(TimeZoneTest, FixtureRunsOnTheManualClockInUtc) {
    EXPECT_EQ(TimeZone::Current(), "UTC");
    EXPECT_EQ(GetEngine().GetTime().UtcNow(), Utc(1704067200));
    // 30 frames move the clock by 500 ms, so one frame is 1/60 s.
    RunFrames(30);
    EXPECT_EQ(GetEngine().GetTime().UtcNow(), Utc(1704067200) + std::chrono::milliseconds(500));
    Clock().Advance(3600);
    EXPECT_EQ(TimeZone::ToLocal(GetEngine().GetTime().UtcNow()).hour, 1);
}

}  // namespace
}  // namespace engine
