/*
 * Drives popups and messages through the global canvas with simulated taps and back keys, and
 * counts the answers that arrive. Each test shows a dialog, lets its opening animation finish,
 * triggers a close and runs frames until the stack is empty. Extra frames after that give a late
 * or repeated answer the chance to show up.
 */
#include "app/dialogs/CommonPopup.h"

#include <gtest/gtest.h>

#include "app/dialogs/CommonMessage.h"
#include "app/testing/GlobalCanvasFixture.h"

namespace Nimbel::UI {
namespace {

using CommonPopupTest = testing::GlobalCanvasFixture;

// Pushes the prefab straight onto the stack instead of using GlobalCanvas::ShowPopup. The tap
// still closes the popup, but the callback passed to Show is not called.
TEST_F(CommonPopupTest, PushedWithoutTheDialogFormItClosesWithoutAnswering) {
    int answers = 0;
    auto& popup = Stack().PushPrefab<CommonPopup>(UITemplates::CommonPopup);
    // The handle turns false once the popup is destroyed, which a plain reference could not
    // reveal.
    engine::Ref<CommonPopup> handle(popup);
    popup.Show("t", "b", "ok", "cancel", [&](UIDialogResult) { ++answers; });
    FinishAnimations();
    ASSERT_TRUE(_input.ClickButton(ButtonPath("CommonPopup", "Ok")));
    ASSERT_TRUE(RunUntil([] { return GlobalCanvas::UIStack().Empty(); }, 120));
    RunFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(answers, 0);
}

TEST_F(CommonPopupTest, ANullCallbackClosesNormally) {
    GlobalCanvas::ShowPopup("t", "b", nullptr);
    FinishAnimations();
    ASSERT_TRUE(_input.ClickButton(ButtonPath("CommonPopup", "Cancel")));
    EXPECT_TRUE(RunUntil([] { return GlobalCanvas::UIStack().Empty(); }, 120));
}

// The first callback is chained before Show and the second through it, so the expected order is 1,
// 2.
TEST_F(CommonPopupTest, CallbacksChainedOnADialogAllRunOnceInOrder) {
    std::vector<int> calls;
    auto& message = GlobalCanvas::CreateMessage();
    message.ChainOnDialogClosed([&](UIDialogResult) { calls.push_back(1); });
    message.Show("t", "b", "ok", [&](UIDialogResult r) {
        EXPECT_EQ(r, UIDialogResult::Ok);
        calls.push_back(2);
    });
    FinishAnimations();
    ASSERT_TRUE(_input.ClickButton(ButtonPath("CommonMessage", "Ok")));
    ASSERT_TRUE(RunUntil([] { return GlobalCanvas::UIStack().Empty(); }, 120));
    RunFrames(30);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

// Each case gives one answer, then a different one during the closing animation, then a back key.
// Only the first may be delivered, and only once.
TEST_F(CommonPopupTest, TheFirstAnswerStandsWhateverComesWhileItCloses) {
    struct Case {
        const char* name;
        const char* first;  // a button, or "Back" for the back key
        const char* second;
        UIDialogResult delivered;
    };
    const Case cases[] = {
        {"cancel then ok", "Cancel", "Ok", UIDialogResult::Cancel},
        {"ok then cancel", "Ok", "Cancel", UIDialogResult::Ok},
        {"back key then ok", "Back", "Ok", UIDialogResult::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UIDialogResult> answers;
        GlobalCanvas::ShowPopup("Buy 100 gems?", "b", [&](UIDialogResult r) { answers.push_back(r); });
        FinishAnimations();
        if (std::string(c.first) == "Back") {
            PressBack();
        } else {
            ASSERT_TRUE(_input.ClickButton(ButtonPath("CommonPopup", c.first)));
        }
        // Two frames later, while the popup closes, the other button still takes the tap.
        RunFrames(2);
        // Proves the popup is still closing; on an empty stack the second tap would test nothing.
        ASSERT_FALSE(Stack().Empty());
        ASSERT_TRUE(_input.ClickButton(ButtonPath("CommonPopup", c.second)));
        PressBack();
        ASSERT_TRUE(RunUntil([] { return GlobalCanvas::UIStack().Empty(); }, 120));
        RunFrames(60);
        EXPECT_EQ(answers, std::vector<UIDialogResult>{c.delivered});
    }
}

// One dialog is already closing with its answer given and the other is still open when the stack
// is cleared; neither may call back.
TEST_F(CommonPopupTest, ClearedDialogsDeliverNoAnswer) {
    int answers = 0;
    GlobalCanvas::ShowPopup("t", "b", [&](UIDialogResult) { ++answers; });
    GlobalCanvas::ShowMessage("t", "b", [&](UIDialogResult) { ++answers; });
    FinishAnimations();
    GlobalCanvas::UIStack().Top()->OnBackKey();
    RunFrames(2);
    Stack().Clear();
    RunFrames(60);
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace Nimbel::UI
