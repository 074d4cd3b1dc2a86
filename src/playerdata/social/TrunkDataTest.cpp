/*
 * Checks how the openings left and the free openings follow from the limit, the openings made and
 * the fixed free count, first with ordinary numbers and then at the ends of the integers.
 */
#include "playerdata/social/TrunkData.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// With 5 free, a limit of 8 and 6 opened, 8 - 6 = 2 are left and 5 - 6 is raised to 0 free. The
// last case shows that a free opening doesn't depend on the limit.
TEST(TrunkDataTest, OpeningsLeftAndFreeOpeningsFollowTheCounts) {
    const struct {
        int32_t freeCount, limit, opened;
        int32_t available, availableFree;
        bool canOpen, canOpenByFree;
    } cases[] = {
        {5, 8, 6, 2, 0, true, false},
        {5, 8, 9, -1, 0, false, false},  // local openings past the limit
        {5, 8, 3, 5, 2, true, true},
        {1, 0, 0, 0, 1, false, true},  // a new record
    };
    for (const auto& c : cases) {
        TrunkData trunk(c.freeCount);
        trunk.Update(c.limit, c.opened);
        EXPECT_EQ(trunk.AvailableCount(), c.available) << c.opened;
        EXPECT_EQ(trunk.AvailableFreeCount(), c.availableFree) << c.opened;
        EXPECT_EQ(trunk.CanOpen(), c.canOpen) << c.opened;
        EXPECT_EQ(trunk.CanOpenByFree(), c.canOpenByFree) << c.opened;
    }
    TrunkData own(1);
    own.Update(2, 0);
    // One local opening uses up the single free one and also counts against the limit: 2 - 1 = 1.
    own.AddOpen();
    EXPECT_FALSE(own.CanOpenByFree());
    EXPECT_EQ(own.AvailableCount(), 1);
}

// Each difference that passes an end is held there; the free count is then also kept from going
// below 0.
TEST(TrunkDataTest, CountsFromAReplyAtTheEndsOfTheIntegersStayThere) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const struct {
        int32_t freeCount, limit, opened;
        int32_t available, availableFree;
    } cases[] = {
        {1, kMax, kMin, kMax, kMax},
        {1, kMin, kMax, kMin, 0},
        {kMin, 0, 1, -1, 0},
        {kMax, 0, -1, 1, kMax},
    };
    for (const auto& c : cases) {
        TrunkData trunk(c.freeCount);
        trunk.Update(c.limit, c.opened);
        EXPECT_EQ(trunk.AvailableCount(), c.available) << c.limit << " " << c.opened;
        EXPECT_EQ(trunk.AvailableFreeCount(), c.availableFree) << c.freeCount << " " << c.opened;
    }
    TrunkData opened(1);
    opened.Update(kMin, kMax);
    // Opened is already at the largest value, so one more leaves it unchanged.
    opened.AddOpen();
    EXPECT_EQ(opened.AvailableCount(), kMin);
    EXPECT_FALSE(opened.CanOpen());
}

}  // namespace
