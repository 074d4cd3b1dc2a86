/*
 * Plays tweens through the real frame loop and checks what their callbacks saw. A test makes
 * tweens, steps the engine with RunFrames, then compares the values, frame numbers and completions
 * gathered in a Track, or the state of the handle or of a waiting task. Expected counts assume 60
 * frames a second, so a duration of 0.5 s is 30 frames. Time moves only through RunFrames, which
 * makes the number of frames stepped before each check part of what is tested.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/task/Task.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

using TweenTest = testing::EngineFixture;

// Every update of one tween: the frame it came in and the value.
struct Track {
    // Filled side by side with values: entry i of both belongs to the same update.
    std::vector<int64_t> frames;
    std::vector<float> values;
    int completions = 0;

    // The callback holds this track's address, so the track must stay in place for as long as the
    // tween can still update.
    std::function<void(float)> Update() {
        return [this](float v) {
            frames.push_back(Engine::Instance().GetTime().FrameCount());
            values.push_back(v);
        };
    }
    std::function<void()> Complete() {
        return [this] { ++completions; };
    }
    // Before the first update this is -1, outside the 0 to 1 range the tests use, so a tween that
    // never ran cannot pass for one standing at its start.
    float Last() const { return values.empty() ? -1.0f : values.back(); }
};

// No ease is set, so the first value also pins the default, OutQuad, at 1/36 of the way.
TEST_F(TweenTest, FloatTweenUpdatesOnceAFrameAndCompletesOnceAtItsEnd) {
    Track track;
    Tween tween = Tween::FromTo(0.0f, 1.0f, 0.6f, track.Update()).OnComplete(track.Complete());
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(track.values.empty());
    // Four frames more than the tween needs, so that an update or a completion after the end would
    // be counted.
    RunFrames(40);
    // 0.6 s at 60 frames a second: 36 frames, each with one update, the first by the first frame's delta.
    ASSERT_EQ(track.values.size(), 36u);
    for (size_t i = 0; i < track.frames.size(); ++i) EXPECT_EQ(track.frames[i], static_cast<int64_t>(i) + 1);
    EXPECT_FLOAT_EQ(track.values[0], Ease::OutQuad(1.0f / 36));
    EXPECT_TRUE(std::is_sorted(track.values.begin(), track.values.end()));
    EXPECT_EQ(track.Last(), 1.0f);
    EXPECT_EQ(track.completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

// Kill(true) makes one further update at the end value before completing, hence 11 values against
// the 10 of the plain kill.
TEST_F(TweenTest, KillStopsWithoutCompletionUnlessAskedToComplete) {
    Track killed;
    Track completed;
    Tween a = Tween::FromTo(0.0f, 1.0f, 1.0f, killed.Update()).OnComplete(killed.Complete());
    Tween b = Tween::FromTo(0.0f, 1.0f, 1.0f, completed.Update()).OnComplete(completed.Complete());
    RunFrames(10);
    a.Kill();
    b.Kill(true);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // Ten frames had passed of the tweens' 60; 70 more would carry a surviving tween past its end.
    RunFrames(70);
    EXPECT_EQ(killed.values.size(), 10u);
    EXPECT_EQ(killed.completions, 0);
    EXPECT_EQ(completed.values.size(), 11u);
    EXPECT_EQ(completed.Last(), 1.0f);
    EXPECT_EQ(completed.completions, 1);
    // Killing again, or an empty handle, does nothing.
    b.Kill(true);
    Tween().Kill();
    EXPECT_EQ(completed.completions, 1);
}

// The loop count includes the first pass, so two loops of 30 frames end after 60. A yoyo at frame
// 75 is 2.5 passes in, halfway up its third, at 0.5; at frame 600 it has made 20 passes, an even
// number, and is back at 0. A restart at frame 36 is 6 frames into its second pass: 6 / 30 = 0.2.
TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        int frames;
        float value;  // linear, 0 -> 1 over 0.5 s (30 frames)
        bool active;
        int completions;
    };
    const Case cases[] = {
        {"yoyo twice: up, then down", 2, LoopType::Yoyo, 80, 0.0f, false, 1},
        {"yoyo twice, at the turn", 2, LoopType::Yoyo, 30, 1.0f, true, 0},
        {"yoyo without end, halfway down", -1, LoopType::Yoyo, 45, 0.5f, true, 0},
        {"yoyo without end, back up", -1, LoopType::Yoyo, 75, 0.5f, true, 0},
        {"yoyo without end, long after", -1, LoopType::Yoyo, 600, 0.0f, true, 0},
        {"restart twice", 2, LoopType::Restart, 80, 1.0f, false, 1},
        {"restart twice, into the second pass", 2, LoopType::Restart, 36, 0.2f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Track track;
        Tween tween = Tween::FromTo(0.0f, 1.0f, 0.5f, track.Update())
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnComplete(track.Complete());
        RunFrames(c.frames);
        // Compared with a tolerance because the elapsed time is a sum of rounded frame deltas.
        EXPECT_NEAR(track.Last(), c.value, 1e-4);
        EXPECT_EQ(tween.IsActive(), c.active);
        EXPECT_EQ(track.completions, c.completions);
        // The endless cases are still playing here and would go on writing to a track that ends
        // with this pass of the loop.
        tween.Kill();
    }
}

// The 0.25 s delay is 15 frames: nothing by frame 14, the start value in frame 15, and the first
// step of 1/30 in frame 16.
TEST_F(TweenTest, DelayHoldsTheFirstUpdateAndUnscaledTweensIgnoreTheTimeScale) {
    Track delayed;
    Tween::FromTo(0.0f, 1.0f, 0.5f, delayed.Update()).SetEase(Ease::Linear).SetDelay(0.25f);
    RunFrames(14);
    EXPECT_TRUE(delayed.values.empty());
    // The frame that ends the delay starts the tween at its start value.
    RunFrames(2);
    EXPECT_EQ(delayed.frames, (std::vector<int64_t>{15, 16}));
    EXPECT_NEAR(delayed.values[0], 0.0f, 1e-4);
    EXPECT_NEAR(delayed.values[1], 1.0f / 30, 1e-4);

    GetEngine().GetTime().SetTimeScale(0);
    Track scaled;
    Track unscaled;
    Tween::FromTo(0.0f, 1.0f, 0.5f, scaled.Update()).OnComplete(scaled.Complete());
    Tween::FromTo(0.0f, 1.0f, 0.5f, unscaled.Update()).SetUnscaledTime().OnComplete(unscaled.Complete());
    RunFrames(40);
    // Zero and not -1: with time stopped the scaled tween is still updated, but stays at its start
    // value.
    EXPECT_EQ(scaled.Last(), 0.0f);
    EXPECT_EQ(scaled.completions, 0);
    EXPECT_EQ(unscaled.Last(), 1.0f);
    EXPECT_EQ(unscaled.completions, 1);
}

// The durations are 18, 6 and 12 frames, so after 10 the first tween is under way and after 20 all
// three are over. The ends are compared exactly: the last update must give the target itself, with
// no rounding left from the interpolation.
TEST_F(TweenTest, VectorAndColourTweensEndOnTheirTargets) {
    Vector2 v2;
    Vector3 v3;
    Color colour;
    Tween::FromTo(Vector2(0, 0), Vector2(2, -4), 0.3f, [&](Vector2 v) { v2 = v; });
    Tween::FromTo(Vector3(1, 1, 1), Vector3(1.1f, 0.8f, 1), 0.1f, [&](Vector3 v) { v3 = v; });
    Tween::FromTo(Color(1, 1, 1, 1), Color(1, 1, 1, 0), 0.2f, [&](Color c) { colour = c; });
    RunFrames(10);
    EXPECT_GT(v2.x, 0);
    EXPECT_LT(v2.x, 2);
    RunFrames(10);
    EXPECT_EQ(v2, Vector2(2, -4));
    EXPECT_EQ(v3, Vector3(1.1f, 0.8f, 1));
    EXPECT_EQ(colour, Color(1, 1, 1, 0));
}

// A target is only an address to match on, so plain ints serve. The first two tweens play on
// although no handle to them is kept.
TEST_F(TweenTest, KillAllStopsOnlyTheTweensOfThatTarget) {
    int a = 0;
    int b = 0;
    Track first;
    Track second;
    Track other;
    Tween::FromTo(0.0f, 1.0f, 1.0f, first.Update()).SetTarget(&a);
    Tween::FromTo(0.0f, 1.0f, 1.0f, second.Update()).SetTarget(&a).OnComplete(second.Complete());
    Tween kept = Tween::FromTo(0.0f, 1.0f, 1.0f, other.Update()).SetTarget(&b);
    RunFrames(5);
    EXPECT_EQ(Tween::KillAll(&a), 2);
    // Tweens already killed are not counted again.
    EXPECT_EQ(Tween::KillAll(&a), 0);
    RunFrames(5);
    EXPECT_EQ(first.values.size(), 5u);
    EXPECT_EQ(second.values.size(), 5u);
    EXPECT_EQ(second.completions, 0);
    EXPECT_EQ(other.values.size(), 10u);
    EXPECT_TRUE(kept.IsActive());
}

// The handle is taken by value, so the coroutine keeps its own copy while suspended. The frame
// number is written only if the await returns normally; a cancelled await leaves it untouched.
Task<int> AwaitTween(Tween tween, int* framesAtEnd) {
    co_await tween;
    *framesAtEnd = static_cast<int>(Engine::Instance().GetTime().FrameCount());
    co_return 1;
}

// Both tweens last 6 frames, and one is killed after 2. Its waiter ends cancelled without running
// the rest of its body, so killedAt keeps its 0.
TEST_F(TweenTest, TaskAwaitsTheEndOrEndsCancelledWhenTheTweenIsKilled) {
    Track track;
    int completedAt = 0;
    int killedAt = 0;
    Tween finishing = Tween::FromTo(0.0f, 1.0f, 0.1f, track.Update());
    Tween killed = Tween::FromTo(0.0f, 1.0f, 0.1f, track.Update());
    Task<int> awaitsEnd = AwaitTween(finishing, &completedAt);
    Task<int> awaitsKilled = AwaitTween(killed, &killedAt);
    Task<void> asTask = finishing.AsTask();
    RunFrames(2);
    killed.Kill();
    RunFrames(4);
    // Completed in frame 6's animation phase; the awaiter resumes in the next task phase.
    EXPECT_FALSE(finishing.IsActive());
    EXPECT_EQ(awaitsEnd.Status(), TaskStatus::Running);
    RunFrames(1);
    EXPECT_EQ(awaitsEnd.Result(), 1);
    EXPECT_EQ(completedAt, 7);
    EXPECT_EQ(asTask.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(awaitsKilled.Status(), TaskStatus::Canceled);
    EXPECT_EQ(killedAt, 0);
}

TEST_F(TweenTest, CancelledAwaitEndsAtTheNextTaskPhaseWhileTheTweenGoesOn) {
    Track track;
    Tween tween = Tween::FromTo(0.0f, 1.0f, 0.5f, track.Update()).OnComplete(track.Complete());
    CancellationSource cancel;
    Task<void> waiting = tween.AsTask(cancel.Token());
    RunFrames(3);
    cancel.Cancel();
    // Cancelling does not end the waiting task on the spot; that takes the next frame.
    EXPECT_EQ(waiting.Status(), TaskStatus::Running);
    RunFrames(1);
    EXPECT_EQ(waiting.Status(), TaskStatus::Canceled);
    EXPECT_TRUE(tween.IsActive());
    // With the 4 frames already run this makes 34, past the tween's 30.
    RunFrames(30);
    EXPECT_EQ(track.completions, 1);
}

// Three frames run but the callback is called once: the first throw kills the tween, and the
// message is reported a single time.
TEST_F(TweenTest, ThrowingUpdateIsReportedAndKillsItsTween) {
    ExpectExceptions();
    int calls = 0;
    Tween tween = Tween::FromTo(0.0f, 1.0f, 1.0f, [&calls](float) {
        ++calls;
        throw std::runtime_error("update failed");
    });
    RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(ReportedExceptions(), (std::vector<std::string>{"update failed"}));
}

// The handle outlives the reset and can still be asked for its state.
TEST_F(TweenTest, ResetKillsEveryTweenWithoutCompletion) {
    Track track;
    Tween tween = Tween::FromTo(0.0f, 1.0f, 1.0f, track.Update()).OnComplete(track.Complete());
    RunFrames(2);
    GetEngine().Reset();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
    EXPECT_EQ(track.completions, 0);
}

}  // namespace
}  // namespace engine
