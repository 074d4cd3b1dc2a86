#include "app/testing/ScreenDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/CommonPopup.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/UIDialogResult.h"
#include "app/testing/GlobalCanvasFixture.h"

namespace Nimbel::UI {
namespace {

using ScreenDriverTest = testing::GlobalCanvasFixture;

// Two popups, one over the other: the driver reads the top one, and taps a button by the window at hand,
// by the button's handle and by the window's name.
TEST_F(ScreenDriverTest, ReadsTheTopWindowAndTapsByNameWindowOrButton) {
    std::vector<UIDialogResult> answers;
    auto record = [&answers](UIDialogResult result) { answers.push_back(result); };
    GlobalCanvas::CreatePopup().Show("Notice", "Below", "Yes", "No", record);
    ASSERT_TRUE(FinishAnimations());
    CommonPopup& lower = *Top<CommonPopup>();
    GlobalCanvas::CreatePopup(GlobalCanvas::PopupType::Small)
        .Show("Question", "Above", "Sure", "Never", record);
    ASSERT_TRUE(FinishAnimations());
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Question", "Above", "Sure", "Never"}));
    EXPECT_EQ(TopBody(), "Above");

    ASSERT_TRUE(Tap(*Top<CommonPopup>(), "Cancel"));
    ASSERT_TRUE(RunUntil([] { return Stack().Count() == 1; }, 120));
    ASSERT_TRUE(FinishAnimations());
    EXPECT_EQ(TopBody(), "Below");
    ASSERT_TRUE(Tap(*lower.GetParts().ok));
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
    GlobalCanvas::CreatePopup().Show("Again", "Once more", "Yes", "No", record);
    ASSERT_TRUE(FinishAnimations());
    ASSERT_TRUE(Tap("CommonPopup", "Cancel"));
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
    RunFrames(1);
    EXPECT_EQ(answers, (std::vector<UIDialogResult>{UIDialogResult::Cancel, UIDialogResult::Ok,
                                                    UIDialogResult::Cancel}));
    EXPECT_TRUE(TopTexts().empty());
    EXPECT_EQ(TopBody(), "");
}

// A popup still coming in is not at rest; once it is, the back key answers it as its cancel button does.
TEST_F(ScreenDriverTest, WaitsForTheTopWindowToComeInBeforeTheBackKey) {
    std::vector<UIDialogResult> answers;
    GlobalCanvas::ShowPopup("Notice", "Body",
                            [&answers](UIDialogResult result) { answers.push_back(result); });
    EXPECT_FALSE(FinishAnimations(0));
    ASSERT_TRUE(FinishAnimations());
    PressBack();
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
    RunFrames(1);
    EXPECT_EQ(answers, std::vector<UIDialogResult>{UIDialogResult::Cancel});
}

}  // namespace
}  // namespace Nimbel::UI
