/*
 * Plays whole puzzle games against the registered windows, answering them by taps and back
 * presses, and checks the model state, the clock, the dialog stack and the user's save after each
 * answer. Start builds and starts a game, Play moves game time and frames on together, and Settle
 * waits for the stack to reach a given depth before the next check. The user, shop and scene
 * records belong to the fixture and last for the whole test, so a test that plays several games
 * resets what it counts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "playerdata/UserSave.h"
#include "playerdata/progression/AchievementSave.h"
#include "puzzle/FallbackStage.h"
#include "puzzle/PuzzleModel.h"
#include "puzzle/dialog/GiveUpConfirmDialogPresenter.h"
#include "puzzle/dialog/GiveUpDialogPresenter.h"
#include "puzzle/dialog/PauseWindowPresenter.h"
#include "puzzle/dialog/PuzzleTutorialDialog.h"
#include "puzzle/dialog/TimeUpDialogPresenter.h"
#include "puzzle/testing/PuzzleDialogFixture.h"

namespace {

// A game of the model with the registered windows, answered by taps as a player answers them.
class PuzzleModelDialogsTest : public puzzle::testing::PuzzleDialogFixture {
protected:
    // The model is destroyed first, while everything the fixture set up for it still exists.
    void TearDown() override {
        model.reset();
        PuzzleDialogFixture::TearDown();
    }
    // The stage is handed over before Init, and StartGame comes last. A second call within a test
    // replaces the earlier game.
    PuzzleModel& Start(std::int32_t seconds, bool modeIntroduction = false) {
        auto stage = FallbackStage();
        stage.PuzzleTargetCount = 10;
        stage.PuzzleLimitTime = seconds;
        stage.PuzzleModeTutorial = modeIntroduction;
        model = std::make_unique<PuzzleModel>();
        model->PuzzleParameter = stage;
        model->Init();
        model->StartGame();
        return *model;
    }
    // Game time and frames together, as the scene's frame loop runs them.
    void Play(float seconds) {
        // Steps of 0.25 are exact in binary, so t gathers no rounding error: 3.5 gives 14 steps. A
        // span that is no multiple of the step is rounded up, so 1.1 would play 1.25 seconds.
        for (float t = 0; t < seconds; t += 0.25f) {
            model->UpdateModel(0.25f);
            RunFrames(1);
        }
        // A tutorial dialog drops a close while its show animation runs, so animations are
        // finished before the test taps anything.
        FinishAnimations();
    }
    // Waits for exactly count dialogs, not for at least that many. Animations are finished even
    // when the count was not reached, and the caller asserts on the result.
    bool Settle(std::int32_t count) {
        const bool done = RunUntil([count] { return Stack().Count() == count; }, 240);
        FinishAnimations();
        return done;
    }

    std::unique_ptr<PuzzleModel> model;
};

TEST_F(PuzzleModelDialogsTest, TimeUpPlaysOnWithTheOneBoosterAndThenGivesTheGameUp) {
    User().AddItem(ItemType::Booster, 2, 1);
    Start(3);
    // Two steps past the limit of 3 seconds, so the clock has surely run out.
    Play(3.5f);
    ASSERT_EQ(model->State(), PuzzleGameState::Lose);
    auto* timeUp = Top<TimeUpDialogPresenter>();
    ASSERT_NE(timeUp, nullptr);
    EXPECT_EQ(timeUp->View()->GetParts().extendTimeIcon->GetParts().count->GetText(), "x1");
    ASSERT_TRUE(Tap("TimeUpDialog", "UseItem"));
    ASSERT_TRUE(Settle(0));
    EXPECT_EQ(model->State(), PuzzleGameState::Playing);
    // TimeUpDialogModel only answers Ok and takes nothing from the stock, so this checks that the
    // game itself spent the booster.
    EXPECT_EQ(User().GetBoosterCount(BoosterType::ExtendTime), 0);
    EXPECT_GT(model->Timer().RemainingSec(), 0);

    // The remaining time is read in whole seconds; the extra second covers a fraction that the
    // reading may hide.
    Play(static_cast<float>(model->Timer().RemainingSec()) + 1.0f);
    ASSERT_EQ(model->State(), PuzzleGameState::Lose);
    ASSERT_NE(Top<TimeUpDialogPresenter>(), nullptr);
    // The stock is now 0, so the tap leaves the dialog open. That is why no Settle follows and
    // GiveUp can be tapped on the same dialog below.
    ASSERT_TRUE(Tap("TimeUpDialog", "UseItem"));
    EXPECT_EQ(shop.opened, std::vector<ShopType>{ShopType::Booster}) << "none left: the shop";
    EXPECT_EQ(model->State(), PuzzleGameState::Lose);
    ASSERT_TRUE(Tap("TimeUpDialog", "GiveUp"));
    ASSERT_TRUE(Settle(0));
    EXPECT_EQ(scenes.home, 1);
}

TEST_F(PuzzleModelDialogsTest, PauseResumesOrGivesUpThroughTheWindowsAndWarnsOfAStreakOfFive) {
    struct Case {
        std::int32_t streak;
        bool warned;
    };
    // The two streaks lie on either side of the warning's threshold: 4 gives up directly, 5 has to
    // pass one more dialog.
    for (const Case c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.streak);
        // The fixture outlives the loop's rounds. Without this reset the second round would start
        // at 1 and fail both checks of the counter.
        scenes.home = 0;
        User().Achievement->PuzzleContinuousClearCount = c.streak;
        Start(300);
        Play(1.0f);
        model->Pause();
        RunFrames(1);
        ASSERT_NE(Top<PauseWindowPresenter>(), nullptr);
        const std::int32_t left = model->Timer().RemainingSec();
        // Twenty model updates reach the paused game, and none of them may move the clock.
        Play(5.0f);
        EXPECT_EQ(model->Timer().RemainingSec(), left) << "the clock waits";

        // Give up, then play on from the give-up dialog (its button, or the back key, which goes to
        // it and not to the window under it): back to the paused window.
        ASSERT_TRUE(Tap("PauseWindow", "GiveUp"));
        // Two dialogs: the pause window and the give-up dialog over it.
        ASSERT_TRUE(Settle(2));
        EXPECT_FALSE(Tap("PauseWindow", "Restart")) << "under the dialog's blocker";
        // The flag also picks the way back, so the round with streak 4 covers the button and the
        // round with streak 5 covers the back key.
        if (c.warned)
            PressBack();
        else
            ASSERT_TRUE(Tap("GiveUpDialog", "Continue"));
        ASSERT_TRUE(Settle(1));
        EXPECT_EQ(model->State(), PuzzleGameState::Pause);
        ASSERT_TRUE(Tap("PauseWindow", "Restart"));
        EXPECT_TRUE(Stack().Empty());
        EXPECT_EQ(model->State(), PuzzleGameState::Playing);

        // Pause again and give up for good.
        model->Pause();
        RunFrames(1);
        ASSERT_TRUE(Tap("PauseWindow", "GiveUp"));
        ASSERT_TRUE(Settle(2));
        ASSERT_TRUE(Tap("GiveUpDialog", "GiveUp"));
        if (c.warned) {
            // The confirmation is the third dialog, over the other two. Going home has to wait for
            // its answer, so the counter is still 0 here.
            ASSERT_TRUE(Settle(3));
            ASSERT_NE(Top<GiveUpConfirmDialogPresenter>(), nullptr);
            EXPECT_EQ(scenes.home, 0);
            ASSERT_TRUE(Tap("GiveUpConfirmDialog", "GiveUp"));
        }
        ASSERT_TRUE(Settle(1)) << "the pause window stays until the scene change clears the stack";
        EXPECT_EQ(scenes.home, 1);
        // Giving up costs the streak in both rounds, whether or not a warning was shown.
        EXPECT_EQ(User().Achievement->PuzzleContinuousClearCount, 0);
        // Stands in for the scene change. A pause window left behind would put every stack count
        // of the next round one too high.
        Stack().Clear();
        RunFrames(1);
    }
}

TEST_F(PuzzleModelDialogsTest, TheModeIntroductionHoldsTheClockUntilItCloses) {
    Start(300, true);
    RunFrames(1);
    ASSERT_NE(Top<PuzzleTutorialDialog>(), nullptr);
    EXPECT_EQ(model->State(), PuzzleGameState::Pause);
    Play(3.0f);
    EXPECT_EQ(model->Timer().RemainingSec(), 300);
    // One tap is enough only if the dialog already stands on its last page; with more pages the
    // first tap would just turn one.
    ASSERT_TRUE(Tap("PuzzleTutorialDialog", "Ok"));
    ASSERT_TRUE(Settle(0));
    EXPECT_EQ(model->State(), PuzzleGameState::Playing);
}

}  // namespace
