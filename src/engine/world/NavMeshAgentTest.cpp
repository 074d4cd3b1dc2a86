/*
 * Checks how an agent finds a path, walks it, halts, pauses, warps and forgets its destination, by
 * running whole frames and comparing positions. MakeAgent places the object before adding the
 * agent, and the tests then alternate agent calls with RunFrames, at 60 frames to the second.
 */
#include "engine/world/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class NavMeshAgentTest : public testing::EngineFixture {
protected:
    NavMeshAgent& MakeAgent(Vector3 position, float speed, float stoppingDistance) {
        GameObject& object = GetEngine().CreateObject("Resident");
        object.GetTransform().SetPosition(position);
        NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
        agent.SetSpeed(speed);
        agent.SetStoppingDistance(stoppingDistance);
        return agent;
    }
};

TEST_F(NavMeshAgentTest, WalksAtItsSpeedAndHaltsOnTheStoppingDistance) {
    // 3 units a second over a 3-4-5 line, halting 0.5 short: 4.5 units, 90 frames.
    NavMeshAgent& agent = MakeAgent({1, 1, 0}, 3, 0.5f);
    EXPECT_EQ(agent.RemainingDistance(), 0);
    EXPECT_FALSE(agent.HasPath());
    ASSERT_TRUE(agent.SetDestination({4, 5, 0}));
    // No path exists until a frame has run. The distance reads as infinity meanwhile, so code that
    // polls it for arrival does not take the wait for having arrived.
    EXPECT_TRUE(agent.PathPending());
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));

    RunFrames(1);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::PathComplete);
    ASSERT_EQ(agent.PathCorners().size(), 2u);
    EXPECT_EQ(agent.PathCorners()[1], (Vector3{4, 5, 0}));
    // The first frame both finds the path and walks 3 / 60 = 0.05 units of it, which the 3-4-5
    // direction splits into 0.03 on x and 0.04 on y.
    EXPECT_NEAR(agent.RemainingDistance(), 5 - 0.05, 1e-4);
    Vector3 p = agent.GetTransform().Position();
    EXPECT_NEAR(p.x, 1 + 0.03, 1e-4);
    EXPECT_NEAR(p.y, 1 + 0.04, 1e-4);

    // After 89 frames 4.45 units are walked and 0.55 remain, so the agent is still short of its
    // halt by one step.
    RunFrames(88);
    EXPECT_GT(agent.RemainingDistance(), agent.StoppingDistance());
    RunFrames(1);
    EXPECT_EQ(agent.RemainingDistance(), agent.StoppingDistance());  // exactly
    p = agent.GetTransform().Position();
    EXPECT_NEAR(p.x, 4 - 0.3, 1e-4);
    EXPECT_NEAR(p.y, 5 - 0.4, 1e-4);
    RunFrames(10);
    EXPECT_EQ(agent.RemainingDistance(), agent.StoppingDistance());
    EXPECT_NEAR(agent.GetTransform().Position().x, 4 - 0.3, 1e-4);
}

TEST_F(NavMeshAgentTest, StoppingResettingAndWarping) {
    NavMeshAgent& agent = MakeAgent({}, 6, 0);
    agent.SetDestination({10, 0, 0});
    RunFrames(1);
    // A stopped agent keeps its path: 0.1 units before the stop and 99 steps of 0.1 after it make
    // up the 10 without a new destination.
    agent.SetIsStopped(true);
    RunFrames(10);
    EXPECT_NEAR(agent.GetTransform().Position().x, 0.1, 1e-5);
    agent.SetIsStopped(false);
    RunFrames(99);
    EXPECT_EQ(agent.GetTransform().Position().x, 10);
    EXPECT_EQ(agent.RemainingDistance(), 0);

    agent.SetDestination({0, 0, 0});
    // Warping drops the pending request, or the next frames would walk the agent back towards the
    // origin.
    agent.Warp({5, 5, 0});
    EXPECT_FALSE(agent.PathPending());
    RunFrames(3);
    EXPECT_EQ(agent.GetTransform().Position(), (Vector3{5, 5, 0}));

    agent.SetDestination({6, 5, 0});
    RunFrames(1);
    agent.ResetPath();
    RunFrames(3);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_NEAR(agent.GetTransform().Position().x, 5.1, 1e-5);

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    EXPECT_FALSE(agent.PathPending());
}

}  // namespace
}  // namespace engine
