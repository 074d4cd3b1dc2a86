/*
 * Checks the popup's two time texts side by side from one table, as the same number of seconds
 * reads differently as a clock and as an interval.
 */
#include "town/production/ProductionPopup.h"

#include <gtest/gtest.h>

#include "town/testing/TownObjectsFixture.h"

namespace {

class ProductionPopupTest : public town::testing::TownObjectsFixture {};

TEST_F(ProductionPopupTest, TimesShowAsTheClockLeftAndTheIntervalAsItsLargestUnit) {
    const struct {
        int64_t seconds;
        const char* remaining;
        const char* interval;
    } cases[] = {
        {3725, "01:02:05", "1 hr"},
        {90000, "01:00:00", "1 days"},  // whole days are not on the clock
        {-5, "00:00:05", ""},
        {1800, "00:30:00", "30 min"},
        {5400, "01:30:00", "1 hr"},  // the remainder is dropped
        {86400, "00:00:00", "24 hr"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProductionPopup::RemainingTimeText(c.seconds), c.remaining) << c.seconds;
        // An interval is checked only for positive seconds, so the empty text in the -5 row is a
        // filler and is not compared.
        if (c.seconds > 0) {
            EXPECT_EQ(ProductionPopup::IntervalText(c.seconds), c.interval) << c.seconds;
        }
    }
}

}  // namespace
