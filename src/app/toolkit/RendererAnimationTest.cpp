#include "app/toolkit/RendererAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/testing/EngineFixture.h"

namespace {

using engine::Vector2;

class RendererAnimationTest : public engine::testing::EngineFixture {
protected:
    void TearDown() override {
        engine::Random::Reset();
        EngineFixture::TearDown();
    }

    struct Flight {
        std::vector<engine::Vector3> positions;
        std::vector<float> scales;
        int framesAtRest = 0;
    };

    // Drops an item of scale 2 from the origin and records it each frame until the animation ends.
    Flight Drop(int32_t index) {
        engine::GameObject& item = GetEngine().CreateObject("Item");
        item.GetTransform().SetLocalScale({2, 2, 2});
        engine::Task<void> task =
            RendererAnimation::CreateSpawnAnimation(item.GetTransform(), {0, 0}, index, 1);
        Flight flight;
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i) {
            engine::Vector3 before = item.GetTransform().Position();
            RunFrames(1);
            engine::Vector3 now = item.GetTransform().Position();
            if (now == before && !flight.positions.empty()) {
                ++flight.framesAtRest;
            } else {
                flight.positions.push_back(now);
                flight.scales.push_back(item.GetTransform().LocalScale().x);
            }
        }
        EXPECT_TRUE(task.IsCompleted());
        return flight;
    }

    // Heights where the item turned from falling to rising: its bounces.
    static std::vector<float> Bounces(const Flight& flight) {
        std::vector<float> lows;
        for (size_t i = 1; i + 1 < flight.positions.size(); ++i) {
            float y = flight.positions[i].y;
            if (y < flight.positions[i - 1].y && y < flight.positions[i + 1].y) lows.push_back(y);
        }
        return lows;
    }
};

TEST_F(RendererAnimationTest, LandingOffsetsFanOutInTurnsAndGrowWithTheIndex) {
    const float directions[] = {-67.5f, -157.5f, -22.5f, -112.5f, 22.5f, 157.5f};
    for (int32_t index = 0; index < 6; ++index) {
        Vector2 off = RendererAnimation::GetRandomPointInCircle(index, 1, 2, 0);
        float radius = 1 + index / 6.0f;
        EXPECT_NEAR(std::hypot(off.x, off.y), radius, 1e-5f) << index;
        EXPECT_NEAR(std::atan2(off.y, off.x) * 180 / 3.14159265f, directions[index], 1e-3f) << index;
    }
    EXPECT_NEAR(std::hypot(RendererAnimation::GetRandomPointInCircle(6, 1, 2, 0).x,
                           RendererAnimation::GetRandomPointInCircle(6, 1, 2, 0).y),
                2, 1e-5f);
    Vector2 twelve = RendererAnimation::GetRandomPointInCircle(12, 1, 2, 0);
    EXPECT_NEAR(std::hypot(twelve.x, twelve.y), 3, 1e-5f);

    // The random part stays within half the given angle either way.
    for (int i = 0; i < 50; ++i) {
        Vector2 off = RendererAnimation::GetRandomPointInCircle(4, 1, 1, 15);
        float angle = std::atan2(off.y, off.x) * 180 / 3.14159265f;
        EXPECT_GE(angle, 22.5f - 7.5f - 1e-3f);
        EXPECT_LE(angle, 22.5f + 7.5f + 1e-3f);
    }

    // A second of game time turns every index on by one direction.
    RunFrames(61);
    Vector2 later = RendererAnimation::GetRandomPointInCircle(0, 1, 1, 0);
    EXPECT_NEAR(std::atan2(later.y, later.x) * 180 / 3.14159265f, -157.5f, 1e-3f);
}

TEST_F(RendererAnimationTest, ADropBouncesToRestAtItsLandingLineAndGrowsToFullScale) {
    engine::Random::InitState(11);
    Vector2 off = RendererAnimation::GetRandomPointInCircle(0, 1, 2, 15);  // about 67.5 degrees down
    ASSERT_LT(off.y, -0.8f);
    engine::Random::InitState(11);
    Flight flight = Drop(0);

    std::vector<float> bounces = Bounces(flight);
    ASSERT_GE(bounces.size(), 2u);
    // Below the start it falls further before its first bounce, which comes at the landing line.
    EXPECT_LE(bounces[0], off.y);
    EXPECT_GT(bounces[0], off.y - 0.6f);
    for (float low : bounces) EXPECT_NEAR(low, off.y, 0.6f);
    EXPECT_LE(flight.positions.back().y, off.y);
    EXPECT_EQ(flight.positions.back().z, 0);

    EXPECT_NEAR(flight.scales.front(), 1, 0.1f);
    EXPECT_FLOAT_EQ(flight.scales.back(), 2);
    // It rests 0.3 s before the animation ends.
    EXPECT_GE(flight.framesAtRest, 17);
    EXPECT_LE(flight.framesAtRest, 20);
}

TEST_F(RendererAnimationTest, ADropThatWouldLeaveTooSlowlyRestsAtItsFirstBounce) {
    // A landing above the top of the throw: the item comes down onto it once and stays.
    uint64_t seed = 1;
    Vector2 off;
    for (; seed < 200; ++seed) {
        engine::Random::InitState(seed);
        off = RendererAnimation::GetRandomPointInCircle(10, 1, 2, 15);
        if (off.y > 0.8f) break;
    }
    ASSERT_GT(off.y, 0.8f);
    engine::Random::InitState(seed);
    Flight flight = Drop(10);
    EXPECT_TRUE(Bounces(flight).empty());
    EXPECT_LT(flight.positions.size(), 12u);
    // It stays just past the top of its throw.
    float top = 0;
    for (const auto& p : flight.positions) top = std::max(top, p.y);
    EXPECT_NEAR(flight.positions.back().y, top, 0.02f);
    EXPECT_LT(flight.positions.back().y, off.y);
}

TEST_F(RendererAnimationTest, ADestroyedItemEndsTheAnimation) {
    engine::GameObject& item = GetEngine().CreateObject("Item");
    engine::Task<void> task = RendererAnimation::CreateSpawnAnimation(item.GetTransform(), {0, 0}, 0, 1);
    RunFrames(2);
    GetEngine().Destroy(item);
    RunFrames(3);
    EXPECT_TRUE(task.IsCompleted());
}

}  // namespace
