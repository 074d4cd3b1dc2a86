/*
 * Checks the screen-fitting components, the touch blocker and the animation wait inside a running
 * engine. The fitter and safe-area tests set the screen first and then instantiate a detached
 * tree, so the component starts with that screen in place. The touch tests share a fixture whose
 * subscription counts published taps, driven by simulated input or by direct handler calls. The
 * animation test advances frames and polls the wait.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/stack/LayoutFitters.h"
#include "app/stack/TouchBlocker.h"
#include "app/stack/WaitUntilAnimationFinished.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Animator.h"
#include "engine/world/AnimatorController.h"

namespace Nimbel::UI {
namespace {

using BlockersTest = engine::testing::EngineFixture;

TEST_F(BlockersTest, CanvasAspectFitterMatchesTheHeightFromSixteenByNineOn) {
    struct Case {
        int32_t width;
        int32_t height;
        float match;
    };
    // The cases sit on both sides of the limit: 1920 / 1080 is about 1.7778 and expects 1, while
    // 1919 / 1080 is about 1.7769 and already expects 0.4.
    const Case cases[] = {
        {1920, 1080, 1}, {1440, 1080, 0.4f}, {2340, 1080, 1}, {1080, 1920, 0.4f}, {1919, 1080, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Screen::SetSize(c.width, c.height);
        auto tree = std::make_unique<engine::GameObject>("Canvas");
        auto& scaler = tree->AddComponent<engine::CanvasScaler>();
        // No case expects 0.5, so a fitter that left the scaler alone would fail each of them.
        scaler.SetMatchWidthOrHeight(0.5f);
        tree->AddComponent<CanvasAspectFitter>();
        GetEngine().Instantiate(std::move(tree));
        EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), c.match);
    }
}

TEST_F(BlockersTest, SafeAreaSetsTheAnchorsOnlyForANotchedScreen) {
    engine::Screen::SetSize(2400, 1080);
    auto build = [&] {
        auto tree = std::make_unique<engine::GameObject>("Panel");
        auto& rect = engine::RectTransform::Ensure(*tree);
        rect.SetAnchors({0.1f, 0.2f}, {0.3f, 0.4f});
        tree->AddComponent<SafeArea>();
        GetEngine().Instantiate(std::move(tree));
        return &rect;
    };

    // Built while no safe area has been set, so the anchors given in the builder must survive.
    engine::RectTransform* full = build();
    EXPECT_EQ(full->AnchorMin(), (engine::Vector2{0.1f, 0.2f}));
    EXPECT_EQ(full->AnchorMax(), (engine::Vector2{0.3f, 0.4f}));

    // The expected anchors are the area's edges divided by the screen size: left 120 / 2400 =
    // 0.05, right (120 + 2160) / 2400 = 0.95, bottom 0 and top 1044 / 1080. They replace the
    // builder's anchors instead of scaling them.
    engine::Screen::SetSafeArea({120, 0, 2160, 1044});
    engine::RectTransform* notched = build();
    EXPECT_FLOAT_EQ(notched->AnchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(notched->AnchorMin().y, 0);
    EXPECT_FLOAT_EQ(notched->AnchorMax().x, 0.95f);
    EXPECT_FLOAT_EQ(notched->AnchorMax().y, 1044.0f / 1080.0f);
}

class TouchBlockerTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        GetEngine().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        auto& canvas = GetEngine().CreateObject("Canvas").AddComponent<engine::Canvas>();
        engine::GameObject& object = GetEngine().CreateObject("Back", &canvas.GetTransform());
        auto& rect = engine::RectTransform::Ensure(object);
        // Stretched anchors with no extra size make the rectangle fill its parent, so the
        // simulated touches land on it.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        object.AddComponent<engine::Image>();
        blocker = &object.AddComponent<TouchBlocker>();
        (void)blocker->OnClick().Subscribe([this](const engine::Unit&) { ++taps; });
    }
    TouchBlocker* blocker = nullptr;
    int taps = 0;
    engine::testing::InputDriver input;
};

TEST_F(TouchBlockerTest, ReportsTapsButNotDrags) {
    input.Tap({960, 540});
    input.Tap({960, 540});
    EXPECT_EQ(taps, 2);
    // Press and release both fall on the same full-screen object, so only the movement between
    // them sets this apart from a tap.
    input.Drag({900, 500}, {1300, 500}, 6);
    EXPECT_EQ(taps, 2);
    input.Tap({960, 540});
    EXPECT_EQ(taps, 3);
}

TEST_F(TouchBlockerTest, AClickAfterABeginDragIsNoTapUntilTheNextPress) {
    engine::PointerEventData event;
    // Calling the handlers directly fixes the order press, drag start, click, whatever the event
    // system would send. The second press clears the drag, so the same click then counts.
    blocker->OnPointerDown(event);
    blocker->OnBeginDrag(event);
    blocker->OnPointerClick(event);
    EXPECT_EQ(taps, 0);
    blocker->OnPointerDown(event);
    blocker->OnPointerClick(event);
    EXPECT_EQ(taps, 1);
}

TEST_F(TouchBlockerTest, OneShotPublishesOnce) {
    blocker->OneShot = true;
    input.Tap({960, 540});
    // Without OneShot this tap would count as well, as in the drag test above.
    input.Tap({960, 540});
    EXPECT_EQ(taps, 1);
}

TEST_F(BlockersTest, AnimationWaitEndsAtTheEndOfTheFirstLoopOrOnAStateChange) {
    auto controller = std::make_shared<engine::AnimatorController>(
        "Test/Loop", std::vector<engine::AnimatorState>{{"Spin", 0.5f, true}, {"Stop", 0.1f, false}},
        std::vector<engine::AnimatorTransition>{{"", "Stop", "Stop", {}}}, "Spin");
    auto& animator = GetEngine().CreateObject("Spinner").AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    RunFrames(1);

    WaitUntilAnimationFinished loop(animator);
    EXPECT_TRUE(loop.KeepWaiting());
    ASSERT_TRUE(RunUntil([&] { return !loop.KeepWaiting(); }, 60));
    // Spin loops every 0.5 s and its normalized time runs on past 1, so these bounds say that the
    // wait ended no more than a tenth of a loop, 0.05 s, after the first loop.
    EXPECT_GE(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    EXPECT_LT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.1f);

    // Restarting at time 0 keeps the new wait far from a loop's end, so only the change to Stop
    // can end it one frame after the trigger.
    animator.Play("Spin", 0, 0);
    RunFrames(1);
    WaitUntilAnimationFinished changed(animator);
    EXPECT_TRUE(changed.KeepWaiting());
    animator.SetTrigger("Stop");
    RunFrames(1);
    EXPECT_FALSE(changed.KeepWaiting());
}

}  // namespace
}  // namespace Nimbel::UI
