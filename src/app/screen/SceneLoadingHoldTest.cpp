/*
 * Checks that AnyHeld follows the live holds through release, move and scope end, and that
 * ReleaseAll makes older holds powerless.
 */
#include "app/screen/SceneLoadingHold.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

class SceneLoadingHoldTest : public ::testing::Test {
protected:
    // The count is static, so a hold left over would carry into the next test.
    void TearDown() override { SceneLoadingHold::ReleaseAll(); }
};

TEST_F(SceneLoadingHoldTest, TheOverlayIsHeldUntilTheLastHoldGoesOnceEach) {
    SceneLoadingHold first = SceneLoadingHold::Take();
    {
        SceneLoadingHold second = SceneLoadingHold::Take();
        first.Release();
        first.Release();
        EXPECT_TRUE(SceneLoadingHold::AnyHeld());
    }
    // first was released twice but counted once, and second went with its scope: 2, 1, 1, 0.
    EXPECT_FALSE(SceneLoadingHold::AnyHeld());
    // A moved hold is released once, by its new holder.
    SceneLoadingHold moved = SceneLoadingHold::Take();
    SceneLoadingHold holder = std::move(moved);
    moved.Release();
    EXPECT_TRUE(SceneLoadingHold::AnyHeld());
    holder = SceneLoadingHold();
    EXPECT_FALSE(SceneLoadingHold::AnyHeld());
}

TEST_F(SceneLoadingHoldTest, AHoldLetGoByReleaseAllReleasesNothingOfALaterOne) {
    SceneLoadingHold stale = SceneLoadingHold::Take();
    SceneLoadingHold::ReleaseAll();
    EXPECT_FALSE(SceneLoadingHold::AnyHeld());
    EXPECT_FALSE(stale.Holds());
    const SceneLoadingHold next = SceneLoadingHold::Take();
    // stale belongs to the round before, so the count stays 1 for next.
    stale.Release();
    EXPECT_TRUE(SceneLoadingHold::AnyHeld());
    EXPECT_TRUE(next.Holds());
}

}  // namespace
