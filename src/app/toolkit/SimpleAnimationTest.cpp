/*
 * Steps the tap and jump tweens, the particle loop and the rotating icon through set numbers of
 * frames and checks the state they reach. The expected counts rest on 60 frames a second, so 0.3 s
 * is 18 frames. Results are read from the transforms and child objects that each animation
 * changes.
 */
#include "app/toolkit/SimpleAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/toolkit/RotationIcon.h"
#include "app/toolkit/StaticParticleLoop.h"
#include "engine/core/Engine.h"
#include "engine/testing/EngineFixture.h"
#include "engine/world/ParticleSystem.h"

namespace {

using SimpleAnimationTest = engine::testing::EngineFixture;

TEST_F(SimpleAnimationTest, ATapSquashesWideThenTallThenSettles) {
    engine::Transform& t = GetEngine().CreateObject("House").GetTransform();
    t.SetLocalScale({2, 2, 2});
    engine::Sequence tap = SimpleAnimation::DoTap(t, 2);
    // The minimum starts well above the scale of 2 and the maxima at 0, so the first frame
    // replaces all three.
    float widest = 0, flattest = 10, tallest = 0;
    int frames = 0;
    // The frame limit ends the loop if the tween never finishes; the check on frames then fails
    // instead of the test hanging.
    while (tap.IsActive() && frames < 60) {
        RunFrames(1);
        ++frames;
        engine::Vector3 s = t.LocalScale();
        widest = std::max(widest, s.x);
        flattest = std::min(flattest, s.y);
        tallest = std::max(tallest, s.y);
    }
    EXPECT_NEAR(frames, 18, 1);  // three steps of 0.1 s
    // The extremes for a base scale of 2: 2 * 1.1, 2 * 0.8 and 2 * 1.05.
    EXPECT_FLOAT_EQ(widest, 2.2f);
    EXPECT_FLOAT_EQ(flattest, 1.6f);
    EXPECT_FLOAT_EQ(tallest, 2.1f);
    EXPECT_EQ(t.LocalScale(), engine::Vector3(2, 2, 2));
}

TEST_F(SimpleAnimationTest, AJumpGoesUpOneUnitAndComesBack) {
    engine::Transform& t = GetEngine().CreateObject("Resident").GetTransform();
    t.SetPosition({1, 3, 0});
    engine::Tween jump = SimpleAnimation::DoJump(t);
    float top = 0;
    int frames = 0;
    while (jump.IsActive() && frames < 120) {
        RunFrames(1);
        ++frames;
        top = std::max(top, t.Position().y);
    }
    // Up and down at 0.3 s each make 0.6 s, or 36 frames.
    EXPECT_NEAR(frames, 36, 1);
    EXPECT_FLOAT_EQ(top, 4);
    EXPECT_FLOAT_EQ(t.Position().y, 3);
}

TEST_F(SimpleAnimationTest, AParticleLoopStartsACopyJustBeforeTheLastEnds) {
    GetEngine().GetTemplates().Register("Sparkle", [] {
        auto root = std::make_unique<engine::GameObject>("Sparkle");
        auto& effect = root->AddComponent<engine::ParticleSystem>();
        effect.SetLoop(false);
        effect.SetDuration(0.5f);
        // The loop takes its period from this lifetime, not from the 0.5 s duration: 1 - 0.1 = 0.9
        // s, about 54 frames.
        effect.SetStartLifetime(1);
        // With this off, a playing copy proves that the loop itself called Play.
        effect.SetPlayOnAwake(false);
        return root;
    });
    engine::GameObject& holder = GetEngine().CreateObject("Fountain");
    auto& loop = holder.AddComponent<StaticParticleLoop>("Sparkle");
    // No frame has run yet: the first copy is made as the component wakes.
    ASSERT_EQ(holder.GetTransform().ChildCount(), 1u);
    engine::GameObject* first = &holder.GetTransform().GetChild(0).GetGameObject();
    EXPECT_TRUE(first->GetComponent<engine::ParticleSystem>()->IsPlaying());

    // 53 frames are about 0.88 s, just short of the 0.9 s period.
    RunFrames(53);
    EXPECT_EQ(holder.GetTransform().ChildCount(), 1u);
    RunFrames(2);  // 0.9 s: the second copy starts while the first still plays
    ASSERT_EQ(holder.GetTransform().ChildCount(), 2u);
    RunFrames(56);  // 1.8 s: a third copy replaces the first
    ASSERT_EQ(holder.GetTransform().ChildCount(), 2u);
    // Both children are compared, so the check doesn't depend on the order in which copies are
    // listed.
    EXPECT_NE(&holder.GetTransform().GetChild(0).GetGameObject(), first);
    EXPECT_NE(&holder.GetTransform().GetChild(1).GetGameObject(), first);

    // Restart replaces the older copy, so there are still two afterwards, not three.
    loop.Restart();
    RunFrames(1);
    EXPECT_EQ(holder.GetTransform().ChildCount(), 2u);
}

TEST_F(SimpleAnimationTest, AnIconTurnsInWholeSteps) {
    engine::Transform& spinner = GetEngine().CreateObject("Spinner").GetTransform();
    // Two steps a turn make 180 degrees each, and half a turn a second makes one step a second, or
    // every 60 frames.
    spinner.GetGameObject().AddComponent<RotationIcon>(2, 0.5f);  // half a turn a second
    engine::Transform& still = GetEngine().CreateObject("Still").GetTransform();
    still.GetGameObject().AddComponent<RotationIcon>(0, 1.0f);
    // The checks fall just around the steps: 58 frames is before the first, 62 after it, and 122
    // after the second.
    RunFrames(58);
    EXPECT_NEAR(spinner.LocalEulerAngles().z, 0, 1e-3f);
    RunFrames(4);
    EXPECT_NEAR(spinner.LocalEulerAngles().z, 180, 1e-3f);
    RunFrames(60);
    // A full turn may read as 0 or as just under 360; the remainder brings both close to 0.
    EXPECT_NEAR(std::remainder(spinner.LocalEulerAngles().z, 360.0f), 0, 1e-3f);
    EXPECT_NEAR(still.LocalEulerAngles().z, 0, 1e-3f);
}

}  // namespace
