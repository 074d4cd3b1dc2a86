#include "engine/world/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::EngineFixture {
protected:
    // Made on a detached tree, so the settings are in place before the system wakes.
    ParticleSystem& MakeSystem(float duration, float lifetime, bool loop, bool playOnAwake) {
        auto tree = std::make_unique<GameObject>("Effect");
        ParticleSystem& system = tree->AddComponent<ParticleSystem>();
        system.SetDuration(duration);
        system.SetStartLifetime(lifetime);
        system.SetLoop(loop);
        system.SetPlayOnAwake(playOnAwake);
        GetEngine().Instantiate(std::move(tree));
        return system;
    }
};

TEST_F(ParticleSystemTest, APlayedOnceSystemPlaysUntilDurationPlusLifetime) {
    // 0.5 s of emission, particles living 0.25 s: playing for 45 frames at 60 a second.
    ParticleSystem& system = MakeSystem(0.5f, 0.25f, false, false);
    EXPECT_TRUE(system.IsStopped());
    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_TRUE(system.IsEmitting());
    RunFrames(30);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_NEAR(system.Time(), 0.5, 1e-6);
    RunFrames(14);
    EXPECT_TRUE(system.IsPlaying());
    RunFrames(1);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsAlive());

    // Played again, it starts over; a second Play while playing changes nothing.
    system.Play();
    RunFrames(10);
    system.Play();
    EXPECT_NEAR(system.Time(), 10.0 / 60, 1e-5);
}

TEST_F(ParticleSystemTest, ALoopingSystemPlaysUntilStopped) {
    ParticleSystem& system = MakeSystem(0.5f, 0.25f, true, true);
    EXPECT_TRUE(system.IsPlaying());  // played on awake
    RunFrames(120);
    EXPECT_TRUE(system.IsEmitting());
    EXPECT_NEAR(system.Time(), 0, 1e-4);

    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());  // particles already out finish their lives
    RunFrames(15);
    EXPECT_FALSE(system.IsAlive());

    system.Play();
    system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(system.IsStopped());
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, PauseHoldsTimeAndChildrenFollow) {
    ParticleSystem& parent = MakeSystem(1, 1, false, false);
    auto& child = parent.GetGameObject().CreateChild("Sparks").AddComponent<ParticleSystem>();
    child.SetPlayOnAwake(false);
    child.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);  // played on waking

    parent.Play(false);
    EXPECT_FALSE(child.IsPlaying());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    RunFrames(6);
    parent.Pause();
    EXPECT_TRUE(child.IsPaused());
    RunFrames(30);
    EXPECT_NEAR(parent.Time(), 0.1, 1e-5);
    parent.Play();
    EXPECT_TRUE(parent.IsPlaying());
    RunFrames(6);
    EXPECT_NEAR(child.Time(), 0.2, 1e-5);

    // Hiding the effect clears it; showing it again plays it only when it plays on awake.
    parent.GetGameObject().SetActive(false);
    EXPECT_TRUE(parent.IsStopped());
    parent.Play();
    EXPECT_TRUE(parent.IsStopped());
    parent.GetGameObject().SetActive(true);
    EXPECT_TRUE(parent.IsStopped());
    parent.SetPlayOnAwake(true);
    parent.GetGameObject().SetActive(false);
    parent.GetGameObject().SetActive(true);
    EXPECT_TRUE(parent.IsPlaying());
}

}  // namespace
}  // namespace engine
