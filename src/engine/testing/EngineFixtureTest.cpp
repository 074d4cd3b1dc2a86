/*
 * Tests the fixture by using it as other tests do: running frames, looking objects up, writing a
 * file and posting work from a thread. Exact frame counts matter here, since they show that
 * RunUntil runs no frame too many.
 */
#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/core/Transform.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/PersistentData.h"

namespace engine::testing {
namespace {

// Does nothing; it only gives FindAll a type to look for.
class Flag : public Component {};

class EngineFixtureTest : public EngineFixture {};

TEST_F(EngineFixtureTest, RunUntilStopsWhenThePredicateHoldsOrGivesUp) {
    auto& time = GetEngine().GetTime();
    EXPECT_TRUE(RunUntil([&] { return time.FrameCount() >= 5; }, 10));
    EXPECT_EQ(time.FrameCount(), 5);
    EXPECT_FALSE(RunUntil([] { return false; }, 3));
    // Giving up uses all the frames allowed: 5 + 3.
    EXPECT_EQ(time.FrameCount(), 8);
    EXPECT_TRUE(RunUntil([] { return true; }, 0)) << "tested before any frame";
}

TEST_F(EngineFixtureTest, FindsObjectsByPathAndByComponent) {
    GameObject& root = GetEngine().CreateObject("Root");
    GameObject& child = root.CreateChild("Child");
    GameObject& leaf = child.CreateChild("Leaf");
    leaf.AddComponent<Flag>();
    root.AddComponent<Flag>();
    GameObject& kept = GetEngine().CreateObject("Kept");
    auto& keptFlag = kept.AddComponent<Flag>();
    // Moves the object to the kept scene, which is searched last, so its flag ends the lists
    // below.
    GetEngine().DontDestroyOnLoad(kept);
    // Leaf becomes inactive through its parent: Find still reaches it, while FindAll skips it
    // unless told otherwise.
    child.SetActive(false);

    EXPECT_EQ(Find("Root/Child/Leaf"), &leaf);
    EXPECT_EQ(Find("Root"), &root);
    EXPECT_EQ(Find("Kept"), &kept);
    // A path has to name each level, so skipping Child finds nothing.
    EXPECT_EQ(Find("Root/Leaf"), nullptr);
    EXPECT_EQ(Find("Nobody"), nullptr);
    EXPECT_EQ(FindAll<Flag>(), (std::vector<Flag*>{root.GetComponent<Flag>(), &keptFlag}));
    EXPECT_EQ(FindAll<Flag>(true),
              (std::vector<Flag*>{root.GetComponent<Flag>(), leaf.GetComponent<Flag>(), &keptFlag}));
}

TEST_F(EngineFixtureTest, RootsThePersistentDataFolderInItsTemporaryFolder) {
    ASSERT_TRUE(std::filesystem::is_directory(TempDir()));
    ASSERT_TRUE(PersistentData::WriteText("probe.txt", "x"));
    EXPECT_TRUE(std::filesystem::exists(TempDir() / "probe.txt"));
}

TEST_F(EngineFixtureTest, WorkPostedFromAnotherThreadRunsInTheNextFrame) {
    int ran = 0;
    // The join ensures the work has been posted before the checks, and that it is still waiting
    // for a frame.
    std::thread([&] { MainThreadDispatcher::Post([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    RunFrames(1);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace engine::testing
