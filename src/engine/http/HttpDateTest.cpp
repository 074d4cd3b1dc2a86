#include "engine/http/HttpDate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace engine::http {
namespace {

TEST(HttpDateTest, ReadsAndWritesTheGmtFormBothWays) {
    const struct {
        const char* text;
        int64_t seconds;
    } cases[] = {
        {"Wed, 15 Nov 2023 22:13:20 GMT", 1700086400},   {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Wed, 31 Dec 1969 23:59:59 GMT", -1},           {"Thu, 29 Feb 2024 12:00:00 GMT", 1709208000},
        {"Mon, 01 Jan 0001 00:00:00 GMT", -62135596800}, {"Fri, 31 Dec 9999 23:59:59 GMT", 253402300799},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HttpDate::Parse(c.text), c.seconds) << c.text;
        EXPECT_EQ(HttpDate::Format(c.seconds), c.text) << c.seconds;
    }
}

TEST(HttpDateTest, RefusesEverythingButTheExactFormOfARealDate) {
    for (const char* text : {
             "Tue, 15 Nov 2023 22:13:20 GMT",   // the 15th was a Wednesday
             "Wed, 15 nov 2023 22:13:20 GMT",   // month names as written
             "Wed, 15 Nov 2023 22:13:20 UTC",   // GMT only
             "Wed, 5 Nov 2023 22:13:20 GMT",    // two-digit day
             "Wed,  15 Nov 2023 22:13:20 GMT",  // one space
             "Wed, 15 Nov 2023 22:13:20 GMT ",  // nothing after
             "Wed, 15 Nov 2023 24:00:00 GMT",   // hours 0 to 23
             "Wed, 15 Nov 2023 22:60:00 GMT",   // minutes 0 to 59
             "Wed, 15 Nov 2023 22:13:60 GMT",   // no leap seconds
             "Wed, 29 Feb 2023 22:13:20 GMT",   // not a leap year
             "Sat, 31 Apr 2023 22:13:20 GMT",   // a day past the month's end
             "Sat, 00 Apr 2023 22:13:20 GMT",   // days from 1
             "Mon, 01 Jan 0000 00:00:00 GMT",   // years from 1
             "Wed, 15 Nov 2023 22:13:2x GMT",   // digits
             "Wednesday, 15-Nov-23 22:13:20 GMT",
             "",
         }) {
        EXPECT_EQ(HttpDate::Parse(text), std::nullopt) << text;
    }
    EXPECT_EQ(HttpDate::Format(-62135596801), std::nullopt);  // before the year 1
    EXPECT_EQ(HttpDate::Format(253402300800), std::nullopt);  // after the year 9999
    EXPECT_EQ(HttpDate::Format(std::numeric_limits<int64_t>::min()), std::nullopt);
    EXPECT_EQ(HttpDate::Format(std::numeric_limits<int64_t>::max()), std::nullopt);
}

}  // namespace
}  // namespace engine::http
