/*
 * Drives the confirmation through simulated clicks and frames on the global stack and watches the
 * task that ShowAsync returns. The tests cover the normal answer, competing and early answers, and
 * the destruction of the dialog at each stage, where the task must end as cancelled.
 */
#include "app/dialogs/AsyncConfirm.h"

#include <gtest/gtest.h>

#include "app/dialogs/CommonPopup.h"
#include "app/testing/GlobalCanvasFixture.h"

namespace Nimbel::UI {
namespace {

class AsyncConfirmTest : public testing::GlobalCanvasFixture {
protected:
    // Valid only while the confirmation is on top; with another screen there the cast gives null.
    static AsyncConfirm& Top() { return *dynamic_cast<AsyncConfirm*>(Stack().Top()); }
    static std::string Path(const char* button) { return ButtonPath("AsyncConfirmDialog", button); }
};

TEST_F(AsyncConfirmTest, ShowsItsTextsAndPopsItselfWithTheAnswer) {
    // The popup underneath shows that the answer removes one screen only: the count goes from 2
    // back to 1.
    Stack().PushPrefab<CommonPopup>(UITemplates::CommonPopup);
    auto answer = AsyncConfirm::ShowAsync("Download 12 MB?", "Yes", "No");
    ASSERT_EQ(Stack().Count(), 2);
    const auto& parts = Top().GetParts();
    EXPECT_EQ(parts.body->GetText(), "Download 12 MB?");
    EXPECT_EQ(parts.ok->GetText(), "Yes");
    EXPECT_EQ(parts.cancel->GetText(), "No");
    FinishAnimations();
    ASSERT_TRUE(_input.ClickButton(Path("Ok")));
    // The task completes some frames after the click, because the dialog first plays its hide
    // animation.
    ASSERT_TRUE(RunUntil([&] { return answer.IsCompleted(); }, 120));
    EXPECT_EQ(answer.Result(), UIDialogResult::Ok);
    EXPECT_EQ(Stack().Count(), 1);
}

TEST_F(AsyncConfirmTest, TheFirstAnswerWins) {
    auto answer = AsyncConfirm::ShowAsync("b", "o", "c");
    FinishAnimations();
    ASSERT_TRUE(_input.ClickButton(Path("Ok")));
    // Whether this click lands is left unchecked; what matters is that neither it nor the back key
    // replaces the Ok.
    _input.ClickButton(Path("Cancel"));
    Top().OnBackKey();
    ASSERT_TRUE(RunUntil([&] { return answer.IsCompleted(); }, 120));
    EXPECT_EQ(answer.Result(), UIDialogResult::Ok);
}

TEST_F(AsyncConfirmTest, AnAnswerDuringTheShowAnimationIsKept) {
    auto answer = AsyncConfirm::ShowAsync("b", "o", "c");
    // Two frames in, the show animation is still under way.
    RunFrames(2);
    ASSERT_TRUE(_input.ClickButton(Path("Cancel")));
    ASSERT_TRUE(RunUntil([&] { return answer.IsCompleted(); }, 120));
    EXPECT_EQ(answer.Result(), UIDialogResult::Cancel);
    EXPECT_TRUE(Stack().Empty());
}

TEST_F(AsyncConfirmTest, DestroyedAtAnyStepItEndsAsCancelledAndDoesNotPop) {
    struct Case {
        const char* step;
        int framesBefore;  // frames into the show before the stack is cleared
        bool answerFirst;
    };
    // The last case lets the show finish within 60 frames and then answers, so that the clear
    // falls into the hide animation.
    const Case cases[] = {
        {"showing", 2, false},
        {"awaiting the answer", 60, false},
        {"hiding", 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Stack().PushPrefab<CommonPopup>(UITemplates::CommonPopup);
        auto answer = AsyncConfirm::ShowAsync("b", "o", "c");
        RunFrames(c.framesBefore);
        if (c.answerFirst) {
            ASSERT_TRUE(_input.ClickButton(Path("Ok")));
            ASSERT_TRUE(Top().GetViewAnimation().IsRunningAnimation());
        }
        // Makes sure the clear interrupts a pending dialog rather than one that has already ended.
        ASSERT_FALSE(answer.IsCompleted());
        Stack().Clear();
        // A pop by the dying confirmation would take this popup instead.
        auto& next = Stack().PushPrefab<CommonPopup>(UITemplates::CommonPopup);
        ASSERT_TRUE(RunUntil([&] { return answer.IsCompleted(); }, 10));
        EXPECT_EQ(answer.Status(), engine::TaskStatus::Canceled);
        // Leaves time for a late pop, which would remove the new popup from the top.
        RunFrames(60);
        EXPECT_EQ(Stack().Top(), &next);
        Stack().Clear();
        RunFrames(1);
    }
}

TEST_F(AsyncConfirmTest, WhoeverAwaitsTheResultHearsTheCancellationToo) {
    auto answer = AsyncConfirm::ShowAsync("b", "o", "c");
    RunFrames(60);
    // Taken before the clear, after which the dialog is no longer on the stack to be asked.
    auto result = Top().Result();
    Stack().Clear();
    ASSERT_TRUE(RunUntil([&] { return result.IsCompleted(); }, 10));
    EXPECT_EQ(result.Status(), engine::TaskStatus::Canceled);
    EXPECT_EQ(answer.Status(), engine::TaskStatus::Canceled);
}

}  // namespace
}  // namespace Nimbel::UI
