/*
 * Checks what Input shows the game, frame by frame, after touches and keys are reported. Reports
 * go in through the driver or straight to InputDevice, and nothing is visible until a frame is
 * run, so each test alternates reports, frames and expectations. The gesture test instead collects
 * the touch list from inside the frame loop, because a whole gesture runs several frames before it
 * returns.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

#include "engine/input/InputDevice.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/InputDriver.h"

namespace engine {
namespace {

class InputTest : public testing::EngineFixture {
protected:
    testing::InputDriver _input;
};

TEST_F(InputTest, TouchBeginsOnlyInItsFirstFrame) {
    _input.TouchDown(3, {100, 200});
    EXPECT_EQ(Input::TouchCount(), 0);  // nothing until the frame's input phase
    _input.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    _input.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // With the stationary frame above and the move's frame below, these make 1 + 28 + 1 = 30
    // frames after the touch began, hence 30/60 = 0.5 s.
    _input.Frame(28);
    _input.TouchMove(3, {130, 160});
    _input.Frame();
    const Touch& moved = Input::GetTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.deltaPosition, Vector2(30, -40));
    // Half a second at 60 frames a second since the touch began.
    EXPECT_NEAR(moved.deltaTime, 0.5, 1e-6);

    _input.TouchUp(3, {130, 160});
    _input.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    // Counted from the move one frame earlier, not from the start of the touch.
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 1.0 / 60, 1e-6);
    _input.Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, ChangesReportedTogetherAreSeenInSeparateFrames) {
    // Down and up of one finger in one report: two frames, as a real screen would deliver them.
    InputDevice::TouchDown(0, {10, 10});
    InputDevice::TouchDown(1, {50, 50});
    // The second change of finger 0, so it waits a frame; finger 1 went down before it in the
    // queue and still begins in the first frame.
    InputDevice::TouchUp(0, {10, 10});
    _input.Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    _input.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    _input.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    // Moves and lifts of a finger that is not down are ignored.
    InputDevice::TouchMove(7, {1, 1});
    InputDevice::TouchUp(8, {1, 1});
    _input.Frame();
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, PinchAndFlingReportEveryFrameOfTheGesture) {
    std::vector<std::vector<Touch>> frames;
    // Copies the list in each frame's Update, as the next frame changes it. The handler stays
    // registered and also fills frames during the fling below.
    GetEngine().AddPhaseHandler(FramePhase::Update, [&] { frames.push_back(Input::Touches()); });
    // Two steps split each finger's 50 units into moves of 25; with the frame for the downs and
    // the one for the lifts that makes four frames.
    _input.Pinch({100, 100}, {50, 100}, {200, 100}, {250, 100}, 2);
    ASSERT_EQ(frames.size(), 4u);
    for (const auto& frame : frames) ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frames[0][0].phase, TouchPhase::Began);
    EXPECT_EQ(frames[0][1].phase, TouchPhase::Began);
    for (int i : {1, 2}) {
        EXPECT_EQ(frames[i][0].deltaPosition, Vector2(-25, 0));
        EXPECT_EQ(frames[i][1].deltaPosition, Vector2(25, 0));
    }
    EXPECT_EQ(frames[3][0].phase, TouchPhase::Ended);
    EXPECT_EQ(frames[3][1].phase, TouchPhase::Ended);
    EXPECT_EQ(frames[3][1].position, Vector2(250, 100));

    // A fling lifts the finger with the last step's movement.
    frames.clear();
    // Three steps over 90 units give 30 each. Four frames again: the down, two moves, and a lift
    // that carries the third step, so the Ended touch still has a delta to read a speed from.
    _input.Fling({0, 0}, {90, 0}, 3);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[2][0].deltaPosition, Vector2(30, 0));
    EXPECT_EQ(frames[3][0].phase, TouchPhase::Ended);
    EXPECT_EQ(frames[3][0].deltaPosition, Vector2(30, 0));
    EXPECT_NEAR(frames[3][0].deltaTime, 1.0 / 60, 1e-6);
}

TEST_F(InputTest, EscapeIsSeenOnlyInTheFrameItWentDown) {
    _input.KeyDown(KeyCode::Escape);
    _input.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    _input.Frame();
    // Only the down flag lasts a single frame; the key counts as held until its release is seen.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    _input.KeyUp(KeyCode::Escape);
    _input.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    // Press and release reported at once: down this frame, up the next.
    _input.KeyDown(KeyCode::Escape);
    // Both reports change the same key, so the release is held back for the second frame.
    _input.KeyUp(KeyCode::Escape);
    _input.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    _input.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

}  // namespace
}  // namespace engine
