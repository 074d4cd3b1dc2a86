/*
 * Destroys a screen while its task is suspended in different kinds of await and checks that no
 * code of the task runs afterwards. Start runs the body a case chose; the test lets it reach its
 * await, destroys the screen, then gives the awaited thing time to finish. Every body reports
 * through Touch, so a count that still grows means the task was resumed.
 */
#include "app/screen/ScreenComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/dialogs/AsyncConfirm.h"
#include "app/testing/GlobalCanvasFixture.h"
#include "engine/task/Awaitables.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/Tween.h"

namespace Nimbel::UI {
namespace {

using ScreenComponentTest = testing::GlobalCanvasFixture;

// A screen whose task touches it after its await: run after the screen is gone, that would read freed
// memory, which the sanitizers report. No await names a token.
class AwaitingScreen : public ScreenComponent {
public:
    // Points outside the screen, so the test can read the count after the screen is destroyed;
    // _own lies inside it, so a late Touch also writes freed memory.
    int* touches = nullptr;
    std::function<engine::Task<void>(AwaitingScreen&)> body;

    void Start() override { Run(body(*this)); }

    engine::Task<void> EveryFrame() {
        while (true) {
            co_await engine::NextFrame();
            Touch();
        }
    }
    engine::Task<void> AfterDelay() {
        co_await engine::Delay(1);
        Touch();
    }
    engine::Task<void> UntilTouchedOften() {
        // Only Touch raises _own and it comes after the wait, so the condition never holds and the
        // wait is still pending at the destroy.
        auto often = [this] { return _own > 1000; };
        co_await engine::WaitUntil(often);
        Touch();
    }
    engine::Task<void> AfterDialog() {
        const UIDialogResult answer = co_await AsyncConfirm::ShowAsync("body", "ok", "cancel");
        _own += static_cast<int>(answer);
        Touch();
    }
    engine::Task<void> AfterTween() {
        co_await engine::Tween::FromTo<float>(0, 1, 2, [](float) {});
        Touch();
    }
    engine::Task<void> AfterChild() {
        co_await AfterDelay();
        Touch();
    }

private:
    void Touch() {
        ++_own;
        ++*touches;
    }
    int _own = 0;
};

TEST_F(ScreenComponentTest, AScreenDestroyedInTheMiddleOfAnAwaitResumesNothingOfItsTask) {
    struct Case {
        const char* await;
        std::function<engine::Task<void>(AwaitingScreen&)> body;
        bool answersDialog = false;
    };
    const Case cases[] = {
        {"frame", [](AwaitingScreen& s) { return s.EveryFrame(); }},
        {"delay", [](AwaitingScreen& s) { return s.AfterDelay(); }},
        {"WaitUntil", [](AwaitingScreen& s) { return s.UntilTouchedOften(); }},
        {"dialog", [](AwaitingScreen& s) { return s.AfterDialog(); }, true},
        {"tween", [](AwaitingScreen& s) { return s.AfterTween(); }},
        {"awaited task", [](AwaitingScreen& s) { return s.AfterChild(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.await);
        int touches = 0;
        engine::GameObject& object = GetEngine().CreateObject("Screen");
        AwaitingScreen& screen = object.AddComponent<AwaitingScreen>();
        screen.touches = &touches;
        screen.body = c.body;
        RunFrames(10);
        GetEngine().Destroy(object);
        RunFrames(1);
        // Taken after the frame that follows the destroy, so touches EveryFrame made up to then do
        // not count as late ones.
        const int touchesAtDestroy = touches;
        if (c.answersDialog) {
            // The player answers a dialog whose caller is gone.
            ASSERT_EQ(Stack().Count(), 1);
            FinishAnimations();
            ASSERT_TRUE(_input.ClickButton(ButtonPath("AsyncConfirmDialog", "Ok")));
        }
        RunFrames(180);
        EXPECT_EQ(touches, touchesAtDestroy);
        Stack().Clear();
        RunFrames(1);
    }
    // Ended tasks must also leave the scheduler, and a cancelled one must not be reported as a
    // failure.
    EXPECT_EQ(engine::TaskScheduler::Instance().LiveTaskCount(), 0u);
    EXPECT_TRUE(ReportedExceptions().empty());
}

}  // namespace
}  // namespace Nimbel::UI
