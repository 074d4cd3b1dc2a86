/*
 * Checks the saturating arithmetic and conversions at the ends of their types, where plain integer
 * code would overflow or wrap. One table runs add and subtract on the same pairs of 32-bit values,
 * and single lines cover multiply, 64-bit and unsigned types. A second table converts floats, with
 * integer and double conversions around it.
 */
#include "store/SaturatingCount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using store::SaturatingAdd;
using store::SaturatingCast;
using store::SaturatingMultiply;
using store::SaturatingSubtract;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

TEST(SaturatingCountTest, ArithmeticStopsAtTheEndsOfTheType) {
    // Both limits appear as either operand. For {-1, kMin} the sum stops at kMin, but the
    // difference -1 + 2^31 is exactly kMax and needs no limit, while for {0, kMin} it is one past
    // kMax and does.
    const struct {
        std::int32_t a, b, sum, difference;
    } cases[] = {
        {2, 3, 5, -1},
        {kMax, 1, kMax, kMax - 1},
        {kMax, kMax, kMax, 0},
        {kMin, -1, kMin, kMin + 1},
        {kMin, 1, kMin + 1, kMin},
        {0, kMin, kMin, kMax},
        {-1, kMin, kMin, kMax},
        {kMin, kMin, kMin, 0},
        {kMax, kMin, -1, kMax},
        {kMin, kMax, -1, kMin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(SaturatingSubtract(c.a, c.b), c.difference);
    }
    EXPECT_EQ(SaturatingMultiply(kMax / 2, 3), kMax);
    // The true product is 2^31, one above kMax; equal signs choose the upper end.
    EXPECT_EQ(SaturatingMultiply(kMin, -1), kMax);
    EXPECT_EQ(SaturatingMultiply(kMin, 2), kMin);
    EXPECT_EQ(SaturatingMultiply(-3, kMax), kMin);
    EXPECT_EQ(SaturatingMultiply(-3, 7), -21);
    EXPECT_EQ(SaturatingAdd(kMax64, std::int64_t{1}), kMax64);
    EXPECT_EQ(SaturatingSubtract(kMin64, std::int64_t{1}), kMin64);
    EXPECT_EQ(SaturatingSubtract(std::int64_t{0}, kMin64), kMax64);
    // Plain unsigned subtraction would wrap to 4294967294; the lower end is 0.
    EXPECT_EQ(SaturatingSubtract(std::uint32_t{3}, std::uint32_t{5}), 0u);
    EXPECT_EQ(SaturatingAdd(std::numeric_limits<std::uint32_t>::max(), 1u),
              std::numeric_limits<std::uint32_t>::max());
}

TEST(SaturatingCountTest, ConversionsHoldTheValueToTheTargetRange) {
    EXPECT_EQ(SaturatingCast<std::int32_t>(kMax64), kMax);
    EXPECT_EQ(SaturatingCast<std::int32_t>(kMin64), kMin);
    EXPECT_EQ(SaturatingCast<std::int32_t>(std::int64_t{-7}), -7);
    // The comparison is by value across signedness, so -1 is below 0 and not 4294967295.
    EXPECT_EQ(SaturatingCast<std::uint32_t>(-1), 0u);
    EXPECT_EQ(SaturatingCast<std::int32_t>(std::numeric_limits<std::uint64_t>::max()), kMax);

    const float inf = std::numeric_limits<float>::infinity();
    // 2147483520 is 2^31 - 128, the largest float below 2^31, so it converts exactly where the
    // next float up is held to kMax.
    const struct {
        float value;
        std::int32_t expected;
    } floats[] = {
        {99.9f, 99},
        {-99.9f, -99},
        // INT32_MAX has no float; the nearest one is 2^31, already outside.
        {static_cast<float>(kMax), kMax},
        {2147483520.0f, 2147483520},
        {static_cast<float>(kMin), kMin},
        {-2147483520.0f, -2147483520},
        {-2.2e11f, kMin},
        {1e30f, kMax},
        {inf, kMax},
        {-inf, kMin},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : floats) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SaturatingCast<std::int32_t>(c.value), c.expected);
    }
    EXPECT_EQ(SaturatingCast<std::int32_t>(2147483647.0), kMax);
    // A double holds kMax exactly, so just below it the fraction is cut off as usual: 2147483646.9
    // gives 2147483646.
    EXPECT_EQ(SaturatingCast<std::int32_t>(2147483646.9), kMax - 1);
    EXPECT_EQ(SaturatingCast<std::int64_t>(9.3e18), kMax64);
    EXPECT_EQ(SaturatingCast<std::int64_t>(-9.3e18), kMin64);
}

}  // namespace
