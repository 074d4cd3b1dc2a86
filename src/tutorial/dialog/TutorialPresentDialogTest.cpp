/*
 * Opens the present dialog through the puzzle service slot and answers it twice, once in each
 * order, to check that only the first answer counts.
 */
#include "tutorial/dialog/TutorialPresentDialog.h"

#include <gtest/gtest.h>

#include <optional>

#include "puzzle/PuzzleServices.h"
#include "tutorial/testing/TutorialHomeFixture.h"

namespace {

using TutorialPresentDialogTest = tutorial::testing::TutorialHomeFixture;

// The result screen's slot opens the dialog with its texts; the button answers Ok and the back key
// Cancel, and the first answer of a show stands.
TEST_F(TutorialPresentDialogTest, TheButtonAnswersOkTheBackKeyCancelAndTheFirstAnswerStands) {
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key first" : "button first");
        puzzle::ITutorialPresent* words = puzzle::PuzzleServices::TutorialPresent.Get();
        ASSERT_TRUE(words);
        std::optional<UIDialogResult> answer;
        engine::Task<UIDialogResult> shown = words->ShowAsync("Look!", "Next");
        // A coroutine lambda keeps its captures in the lambda object, not in the coroutine frame,
        // so this named local has to live until the task is done; the wait for the answer comes
        // before the end of the loop body.
        auto run = [&answer](engine::Task<UIDialogResult> task) -> engine::Task<void> {
            answer = co_await task;
        };
        run(std::move(shown)).Forget();
        FinishAnimations();
        TutorialPresentDialog* dialog = Top<TutorialPresentDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->GetParts().body->GetText(), "Look!");
        EXPECT_EQ(dialog->GetParts().ok->GetText(), "Next");
        // The button must still take a tap one frame after the back key, so a second answer really
        // is given; the result stays Cancel. The other order expects Ok.
        if (back) {
            PressBack();
            RunFrames(1);
            ASSERT_TRUE(Tap(*dialog, "Ok"));
        } else {
            ASSERT_TRUE(Tap(*dialog, "Ok"));
            PressBack();
        }
        ASSERT_TRUE(RunUntil([&answer] { return answer.has_value(); }, 120));
        EXPECT_EQ(*answer, back ? UIDialogResult::Cancel : UIDialogResult::Ok);
        EXPECT_TRUE(Stack().Empty());
    }
}

}  // namespace
