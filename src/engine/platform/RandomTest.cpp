/*
 * Checks the shared random generator by seeding it and looking at the draws: repeatable sequences,
 * even spread, range edges and both ends of the float interval. The tests seed before drawing, so
 * their results are the same on each run.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {
namespace {

// Reseeds from entropy afterwards, so a fixed seed does not carry over into later tests.
class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { ResetPlatform(); }
};

// Mixes the three kinds of draw, 150 values in all, to show that they advance one shared sequence.
// The integers stay below 1000 and are exact as floats.
std::vector<float> Draws(uint64_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Value());
        out.push_back(Random::Range(-5.0f, 5.0f));
    }
    return out;
}

TEST_F(RandomTest, SameSeedGivesSameSequence) {
    auto first = Draws(20240601);
    EXPECT_EQ(Draws(20240601), first);
    EXPECT_NE(Draws(20240602), first);
}

TEST_F(RandomTest, IntRangeIsHalfOpenAndUniform) {
    Random::InitState(7);
    std::map<int, int> counts;
    // Six values share 60000 draws, so about 10000 each. The standard deviation is about 91, which
    // puts the limits of 600 either way more than six deviations out.
    for (int i = 0; i < 60000; ++i) ++counts[Random::Range(-3, 3)];
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, -3);
    EXPECT_EQ(counts.rbegin()->first, 2);
    for (auto [value, count] : counts) {
        EXPECT_GT(count, 9400) << value;
        EXPECT_LT(count, 10600) << value;
    }
}

TEST_F(RandomTest, IntRangeEdges) {
    Random::InitState(1);
    EXPECT_EQ(Random::Range(4, 5), 4);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(9, 2), 9);
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The span is 4294967295, which does not fit an int32_t; a 32-bit signed subtraction would
        // overflow.
        int32_t r = Random::Range(lo, hi);
        EXPECT_LT(r, hi);
        negative |= r < 0;
        positive |= r > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(RandomTest, FloatStaysInsideAndReachesBothEnds) {
    Random::InitState(3);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(2.5f, 4.0f);
        ASSERT_GE(r, 2.5f);
        ASSERT_LE(r, 4.0f);
    }
    // Seeds whose first draw is an end of the interval.
    struct Case {
        uint64_t seed;
        float unit;
        float ranged;
    };
    // Seeding again before the second call makes Range use the same unit draw as Value: 1 gives
    // the maximum 4.0 and 0 gives 2.5 + 1.5 * 0 = 2.5.
    for (const auto& c : {Case{4606929, 1.0f, 4.0f}, Case{11112549, 0.0f, 2.5f}}) {
        Random::InitState(c.seed);
        EXPECT_EQ(Random::Value(), c.unit) << c.seed;
        Random::InitState(c.seed);
        EXPECT_EQ(Random::Range(2.5f, 4.0f), c.ranged) << c.seed;
    }
}

}  // namespace
}  // namespace engine
