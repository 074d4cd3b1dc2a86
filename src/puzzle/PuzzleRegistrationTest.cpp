#include "puzzle/PuzzleRegistration.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/app/testing/SceneFlowFixture.h"
#include "puzzle/PuzzleServices.h"

namespace {

class PuzzleRegistrationTest : public playerdata_testing::SceneFlowFixture {
protected:
    void SetUp() override {
        options.folders = PuzzleRegistration::Folders;
        SceneFlowFixture::SetUp();
    }
};

// A game that ends goes home with the scene change's overlay and loading handshake, not a bare load.
TEST_F(PuzzleRegistrationTest, AGameLeavesForTheHomeThroughTheSceneChange) {
    auto& change = SceneTransitionManager::Instance();
    ASSERT_TRUE(puzzle::PuzzleServices::Scenes.IsSet());
    puzzle::PuzzleServices::Scenes.Get()->TransitionToHome();
    EXPECT_TRUE(change.IsTransitioning());
    ASSERT_TRUE(RunUntil([&] { return !change.IsTransitioning(); }, 2000));
    EXPECT_EQ(GetEngine().GetScenes().ActiveSceneName(), "Home");
}

}  // namespace
