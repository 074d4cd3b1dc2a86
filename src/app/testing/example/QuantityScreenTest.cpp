/*
 * Tests the quantity dialog at two levels: a table of cases drives the model alone, then a fixture
 * opens the real dialog on the global stack and taps its buttons. The fixture registers the
 * template in SetUp, because Open needs it there. Open pushes the dialog and brings it to rest,
 * Tap clicks a button by its path, and the callback handed to Open collects the answers. Those are
 * compared after Closed has seen the stack empty.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/testing/GlobalCanvasFixture.h"
#include "app/testing/example/QuantityModel.h"
#include "app/testing/example/QuantityPresenter.h"

namespace {

// The model alone: no frames, no view.
TEST(QuantityModelTest, TheCountStaysBetweenOneAndTheLimit) {
    struct Case {
        const char* name;
        int32_t limit;
        const char* steps;  // '+' increase, '-' decrease
        int32_t count;
        bool canIncrease;
        bool canDecrease;
    };
    // With limit 3, five increases from 1 give 2, 3, and then 4 clamped back to 3 each time. A
    // limit of -4 is raised to 1 by SetLimit, which leaves both directions blocked.
    const Case cases[] = {
        {"fresh", 3, "", 1, true, false},
        {"up to the limit", 3, "++", 3, false, true},
        {"past the limit", 3, "+++++", 3, false, true},
        {"below one", 3, "--", 1, true, false},
        {"up and down", 5, "+++-", 3, true, true},
        {"a limit of one", 1, "+", 1, false, false},
        {"a limit below one counts as one", -4, "+", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuantityModel model;
        model.SetLimit(c.limit);
        // Init comes after SetLimit because it works out canIncrease from the limit; with the
        // default limit of 1 the fresh case would read false.
        model.Init();
        for (const char* step = c.steps; *step; ++step) *step == '+' ? model.Increase() : model.Decrease();
        std::optional<bool> canIncrease;
        std::optional<bool> canDecrease;
        // The flags can be read only by subscribing. An optional that received no value equals
        // neither true nor false, so a missing publication fails the checks below.
        model.CanIncrease().Subscribe([&](bool can) { canIncrease = can; });
        model.CanDecrease().Subscribe([&](bool can) { canDecrease = can; });
        EXPECT_EQ(model.Value(), c.count);
        EXPECT_EQ(canIncrease, c.canIncrease);
        EXPECT_EQ(canDecrease, c.canDecrease);
    }
}

// The screen as a player uses it: taps on what is on screen, the answer read from the callback.
class QuantityScreenTest : public Nimbel::UI::testing::GlobalCanvasFixture {
protected:
    void SetUp() override {
        GlobalCanvasFixture::SetUp();
        QuantityPresenter::RegisterTemplate(GetEngine().GetTemplates());
    }
    QuantityPresenter& Open(int32_t limit) {
        auto& dialog = Stack().Open<QuantityPresenter>(
            QuantityPresenter::Template, [this](int32_t count) { _answers.push_back(count); },
            [limit](QuantityPresenter& opened) { opened.Show(limit); });
        // A press is taken only once the show animation is over.
        FinishAnimations();
        return dialog;
    }
    ::testing::AssertionResult Tap(const char* button) {
        return _input.ClickButton(ButtonPath(QuantityPresenter::Template, button));
    }
    bool Closed() {
        return RunUntil([] { return Nimbel::UI::GlobalCanvas::UIStack().Empty(); }, 120);
    }

    // Collects over all dialogs a test opens, in the order they were answered.
    std::vector<int32_t> _answers;
};

TEST_F(QuantityScreenTest, TapsMoveTheCountAndOkAnswersIt) {
    QuantityPresenter& dialog = Open(3);
    const QuantityView::Parts& parts = dialog.View()->GetParts();
    EXPECT_EQ(parts.count->GetText(), "1");
    EXPECT_FALSE(parts.minus->Interactable());
    ASSERT_TRUE(Tap("Plus"));
    ASSERT_TRUE(Tap("Plus"));
    EXPECT_EQ(parts.count->GetText(), "3");
    EXPECT_FALSE(parts.plus->Interactable());
    // At the limit the button is not interactable, so the tap is refused and the count stays 3;
    // the next Minus therefore gives 2.
    EXPECT_FALSE(Tap("Plus"));
    ASSERT_TRUE(Tap("Minus"));
    EXPECT_EQ(parts.count->GetText(), "2");
    ASSERT_TRUE(Tap("Ok"));
    ASSERT_TRUE(Closed());
    EXPECT_EQ(_answers, std::vector<int32_t>{2});
}

// Zero lies outside the range from 1 to the limit, so it cannot be mistaken for a chosen count.
// The Plus before Cancel shows that a raised count is dropped.
TEST_F(QuantityScreenTest, CancelAndTheBackKeyAnswerNothingTaken) {
    Open(5);
    ASSERT_TRUE(Tap("Plus"));
    ASSERT_TRUE(Tap("Cancel"));
    ASSERT_TRUE(Closed());
    Open(5);
    PressBack();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(_answers, (std::vector<int32_t>{0, 0}));
}

}  // namespace
