#include "app/dialogs/ConnectingView.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/dialogs/ConnectingScope.h"
#include "app/testing/GlobalCanvasFixture.h"

namespace Nimbel::UI {
namespace {

// The canvas template's indicator: 0.5 s before it appears, then at least 1 s on screen.
class ConnectingViewTest : public testing::GlobalCanvasFixture {
protected:
    void SetUp() override {
        GlobalCanvasFixture::SetUp();
        // Past the minimum time, as a game that has been running a while.
        RunFrames(90);
    }
    engine::GameObject& View() { return *Find("GlobalCanvas/Connecting"); }
    engine::GameObject& Animation() { return *Find("GlobalCanvas/Connecting/Animation"); }
    // Frames until the animation is hidden, or -1.
    int FramesUntilHidden(int maxFrames) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (!View().ActiveSelf()) return frame;
            RunFrames(1);
        }
        return -1;
    }
};

TEST_F(ConnectingViewTest, AQuickExchangeNeverShowsTheAnimation) {
    ASSERT_FLOAT_EQ(UITemplates::ConnectingDelayTime, 0.5f);
    std::optional<ConnectingScope> scope(std::in_place);
    EXPECT_TRUE(GlobalCanvas::IsConnecting());
    for (int frame = 0; frame < 6; ++frame) {  // 0.1 s
        RunFrames(1);
        EXPECT_FALSE(Animation().ActiveSelf());
    }
    scope.reset();
    EXPECT_FALSE(View().ActiveSelf());
    EXPECT_FALSE(GlobalCanvas::IsConnecting());
    RunFrames(60);
    EXPECT_FALSE(Animation().ActiveSelf());
}

TEST_F(ConnectingViewTest, AShownAnimationStaysForItsMinimumTime) {
    ASSERT_FLOAT_EQ(UITemplates::ConnectingGuaranteeTime, 1.0f);
    ConnectingScope scope;
    ASSERT_TRUE(RunUntil([&] { return Animation().ActiveSelf(); }, 60));
    RunFrames(12);  // 0.2 s on screen
    scope.Dispose();
    EXPECT_TRUE(GlobalCanvas::IsConnecting());
    EXPECT_TRUE(Animation().ActiveSelf());
    const int frames = FramesUntilHidden(120);
    EXPECT_NEAR(frames, 48, 1);  // the remaining 0.8 s
    EXPECT_FALSE(Animation().ActiveSelf());
    EXPECT_EQ(GlobalCanvas::Instance()->IgnoreBackKeyCount(), 0);
}

TEST_F(ConnectingViewTest, OverlappingHoldersShowItOnceAndHideItAfterTheLast) {
    std::optional<ConnectingScope> first(std::in_place);
    ASSERT_TRUE(RunUntil([&] { return Animation().ActiveSelf(); }, 60));
    {
        ConnectingScope second;
        // No second show: a restarted show would take the animation down for its delay.
        EXPECT_TRUE(Animation().ActiveSelf());
        first.reset();
        RunFrames(90);
        EXPECT_TRUE(Animation().ActiveSelf());
        EXPECT_EQ(GlobalCanvas::Instance()->ConnectingCount(), 1);
    }
    // Shown for well over the minimum: hidden at once.
    EXPECT_FALSE(View().ActiveSelf());
}

TEST_F(ConnectingViewTest, ANewHoldDuringTheLingerRestartsTheDelay) {
    std::optional<ConnectingScope> first(std::in_place);
    ASSERT_TRUE(RunUntil([&] { return Animation().ActiveSelf(); }, 60));
    first.reset();
    ASSERT_TRUE(View().ActiveSelf());
    ConnectingScope again;
    EXPECT_FALSE(Animation().ActiveSelf());
    RunFrames(70);  // past where the first linger would have ended
    EXPECT_TRUE(View().ActiveSelf());
    EXPECT_TRUE(Animation().ActiveSelf());
}

TEST_F(ConnectingViewTest, DisposingTwiceReleasesOneHold) {
    ConnectingScope scope;
    ConnectingScope other;
    scope.Dispose();
    scope.Dispose();
    EXPECT_EQ(GlobalCanvas::Instance()->ConnectingCount(), 1);
    EXPECT_TRUE(GlobalCanvas::IsConnecting());
}

}  // namespace
}  // namespace Nimbel::UI
