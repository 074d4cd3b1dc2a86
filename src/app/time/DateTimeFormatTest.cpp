/*
 * Pins the pattern language of DateTimeFormat and the calendar arithmetic of DateTime with literal
 * expected values. The format tests run tables of value, pattern and text, and print the pattern
 * when a row fails. The DateTime test covers month and year ends, both limits of the range and
 * rejected input.
 */
#include "app/time/DateTimeFormat.h"

#include <gtest/gtest.h>

namespace {

using Nimbel::DateTime;
using Nimbel::DateTimeFormat;

TEST(DateTimeFormatTest, DatePatterns) {
    const DateTime afternoon(2024, 3, 5, 14, 7, 9);  // a Tuesday
    // Half past midnight and a year of the century below ten, to show the 12-hour clock's 12 and
    // the padding of "yy".
    const DateTime earlyYear(2005, 11, 23, 0, 30, 0);
    struct Case {
        // A reference, so the two dates above must outlive the table.
        const DateTime& date;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {afternoon, "yyyy/MM/dd HH:mm:ss", "2024/03/05 14:07:09"},
        {afternoon, "yy-M-d H:m:s", "24-3-5 14:7:9"},
        {afternoon, "hh:mm tt", "02:07 PM"},
        {afternoon, "h t", "2 P"},
        {earlyYear, "h:mm tt", "12:30 AM"},
        {earlyYear, "y yy yyy yyyyy", "5 05 2005 02005"},
        {afternoon, "yyyy年M月d日", "2024年3月5日"},
        {afternoon, "ddd dddd MMM MMMM", "Tue Tuesday Mar March"},
        {afternoon, "'yyyy' \"MM\" \\d", "yyyy MM d"},
        {afternoon, "'it\\'s' HH", "it's 14"},
        {afternoon, "%d", "5"},
        {afternoon, "HH 'open", "14 open"},  // an unclosed quote runs to the end
        {afternoon, "mm\\", "07"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTimeFormat::FormatDate(c.date, c.pattern), c.text) << c.pattern;
}

TEST(DateTimeFormatTest, SpanPatterns) {
    struct Case {
        int64_t seconds;
        const char* pattern;
        const char* text;
    };
    // In these C++ literals "\\:" is the pattern \: for a literal colon. The last row shows that a
    // bare colon gives the same text.
    const Case cases[] = {
        {3725, "hh\\:mm\\:ss", "01:02:05"},
        {90'061, "hh\\:mm\\:ss", "01:01:01"},  // whole days are not part of the hours
        {90'061, "d\\.hh\\:mm\\:ss", "1.01:01:01"},
        {90'061, "dd' days 'h' h'", "01 days 1 h"},
        {59, "m\\:ss", "0:59"},
        {-90, "mm\\:ss", "01:30"},
        {0, "hh:mm", "00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeFormat::FormatSpan(c.seconds, c.pattern), c.text) << c.seconds << " " << c.pattern;
    }
}

TEST(DateTimeTest, CalendarFieldsAndLimits) {
    const DateTime leap(2024, 2, 29, 23, 59, 59);
    // Equality also compares the kind; AddSeconds keeps it, so both sides are Unspecified.
    EXPECT_EQ(leap.AddSeconds(1), DateTime(2024, 3, 1));
    EXPECT_EQ(DateTime(2023, 12, 31).AddDays(1).Year(), 2024);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);  // a Monday
    EXPECT_EQ(DateTime(2024, 1, 7).DayOfWeek(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    // The last tick of the range is still accepted, while the day after it throws below.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).AddTicks(9'999'999).Ticks(), DateTime::MaxTicks);

    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 1).AddTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), std::out_of_range);
    // Must be refused before the seconds are multiplied into ticks, where the value would
    // overflow.
    EXPECT_THROW(DateTime(2024, 1, 1).AddSeconds(INT64_MAX), std::out_of_range);
}

}  // namespace
