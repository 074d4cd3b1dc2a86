/*
 * Checks in which frame and phase awaits resume, and how they end when cancelled. Small coroutines
 * write the frame, the phase or a count through pointers into the test's locals, and the tests
 * step the engine with RunFrames and compare. A task begun in a test body suspends between frames,
 * while one begun through a component's onUpdate suspends inside the update phase of a frame, and
 * that decides which task phase can resume it first.
 */
#include "engine/task/Awaitables.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/task/CompletionSource.h"
#include "engine/task/Task.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

using AwaitablesTest = testing::EngineFixture;

// The defaults match no expected value, since the tests expect Update, Tasks or EndOfFrame, so a
// record that was not written fails the comparison.
struct Resumption {
    int64_t frame = -1;
    FramePhase phase = FramePhase::FixedUpdate;
    bool operator==(const Resumption&) const = default;
};

Resumption Now() {
    Engine& engine = Engine::Instance();
    return {engine.GetTime().FrameCount(), engine.CurrentPhase()};
}

Task<void> RecordAfterNextFrame(std::vector<Resumption>* log, int times) {
    for (int i = 0; i < times; ++i) {
        co_await NextFrame();
        log->push_back(Now());
    }
}

// Starts a task from its update, like game code does.
class Starter : public Component {
public:
    // Runs in one update only: Update empties it before the call, so later frames do not start the
    // task again.
    std::function<void()> onUpdate;
    void Update() override {
        if (auto f = std::exchange(onUpdate, nullptr)) f();
    }
};

// The await is made in the update phase, before that frame's task phase. WaitNextFrame stores the
// current frame count and the scan asks for a smaller one, so with a start in frame 3 the task
// phase of frame 3 passes it over and the log holds frames 4, 5 and 6.
TEST_F(AwaitablesTest, NextFrameResumesInTheTaskPhaseOfTheFollowingFrame) {
    std::vector<Resumption> log;
    Resumption started;
    RunFrames(2);
    GetEngine().CreateObject("Starter").AddComponent<Starter>().onUpdate = [&log, &started] {
        started = Now();
        RecordAfterNextFrame(&log, 3).Forget();
    };
    RunFrames(6);
    ASSERT_EQ(started.phase, FramePhase::Update);
    EXPECT_EQ(log, (std::vector<Resumption>{{started.frame + 1, FramePhase::Tasks},
                                            {started.frame + 2, FramePhase::Tasks},
                                            {started.frame + 3, FramePhase::Tasks}}));
}

Task<void> AwaitDelay(double seconds, bool realtime, int64_t* resumedAt) {
    if (realtime) {
        co_await DelayRealtime(seconds);
    } else {
        co_await Delay(seconds);
    }
    *resumedAt = Engine::Instance().GetTime().FrameCount();
}

TEST_F(AwaitablesTest, DelaysCountScaledOrRealTime) {
    struct Case {
        const char* name;
        bool realtime;
        float timeScale;
        int64_t expectedFrames;  // after the frame of the await; -1: still waiting after 200 frames
    };
    // The counts go with a frame step of 1/60 s: 0.5 s takes 30 frames at full speed, and 60 at
    // half speed, where each frame adds only 1/120 s of scaled time. At scale 0 the scaled clock
    // stands still and the deadline is not reached.
    const Case cases[] = {
        {"scaled", false, 1.0f, 30},
        {"scaled at half speed", false, 0.5f, 60},
        {"scaled while time stands", false, 0.0f, -1},
        {"real", true, 1.0f, 30},
        {"real while time stands", true, 0.0f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetEngine().GetTime().SetTimeScale(c.timeScale);
        RunFrames(1);
        int64_t start = GetEngine().GetTime().FrameCount();
        int64_t resumedAt = -1;
        Task<void> task = AwaitDelay(0.5, c.realtime, &resumedAt);
        RunFrames(200);
        EXPECT_EQ(resumedAt < 0 ? -1 : resumedAt - start, c.expectedFrames);
    }
}

Task<void> AwaitFlag(const bool* flag, int* tests, std::vector<Resumption>* log) {
    // The closure counts through a pointer, so the copy that WaitUntil moves into the scheduler
    // still updates the test's counter.
    auto raised = [flag, tests] {
        ++*tests;
        return *flag;
    };
    co_await WaitUntil(raised);
    log->push_back(Now());
}

Task<std::string> AwaitThrowingPredicate() {
    try {
        // The scheduler catches this while it scans and stores it in the awaiter. It is thrown
        // again when the coroutine resumes, which is why the catch around the co_await sees it.
        co_await WaitUntil([]() -> bool { throw std::runtime_error("predicate failed"); });
    } catch (const std::runtime_error& e) {
        co_return e.what();
    }
    co_return "no error";
}

TEST_F(AwaitablesTest, WaitUntilTestsOnceAFrameAndResumesInTheFrameItHolds) {
    bool flag = false;
    int tests = 0;
    std::vector<Resumption> log;
    Task<void> task = AwaitFlag(&flag, &tests, &log);
    // Calling the coroutine only queues the predicate; the first test of it comes in the next task
    // phase.
    EXPECT_EQ(tests, 0);
    RunFrames(5);
    EXPECT_EQ(tests, 5);
    flag = true;
    RunFrames(1);
    EXPECT_EQ(tests, 6);
    // Five frames test false and the sixth tests true, so the task resumes in frame 6, in the very
    // phase that saw the flag.
    EXPECT_EQ(log, (std::vector<Resumption>{{6, FramePhase::Tasks}}));
    RunFrames(2);
    // A wait that has resumed has left the scheduler's list, so two more frames add no tests.
    EXPECT_EQ(tests, 6);

    Task<std::string> failing = AwaitThrowingPredicate();
    RunFrames(1);
    EXPECT_EQ(failing.Result(), "predicate failed");
}

Task<void> RecordAtEndOfFrames(std::vector<Resumption>* log) {
    co_await EndOfFrame();
    log->push_back(Now());
    co_await EndOfFrame();
    log->push_back(Now());
}

// The second await is made while the end-of-frame list is being scanned. It joins the list for a
// later scan, so it resumes one frame after the first and not in the same phase.
TEST_F(AwaitablesTest, EndOfFrameResumesInThatPhaseOfThisFrameThenTheNext) {
    std::vector<Resumption> log;
    GetEngine().CreateObject("Starter").AddComponent<Starter>().onUpdate = [&log] {
        RecordAtEndOfFrames(&log).Forget();
    };
    RunFrames(4);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].phase, FramePhase::EndOfFrame);
    EXPECT_EQ(log[1], (Resumption{log[0].frame + 1, FramePhase::EndOfFrame}));
}

class WakeRecorder : public Component {
public:
    // Static, so it outlives the components and the test; the test sets it to 0 before it loads
    // the scene.
    static inline int woken = 0;
    void Awake() override { ++woken; }
};

Task<std::string> LoadAndReport() {
    auto operation = Engine::Instance().GetScenes().LoadSceneAsync("Next");
    co_await WaitFor(operation);
    // Name and count are read in the same resumption, so "Next 1" proves that the new scene was
    // active and its component awake by the time the await ended.
    co_return Engine::Instance().GetScenes().ActiveSceneName() + " " + std::to_string(WakeRecorder::woken);
}

TEST_F(AwaitablesTest, AwaitingASceneLoadResumesAfterTheNewSceneWoke) {
    WakeRecorder::woken = 0;
    GetEngine().GetScenes().Register(
        "Next", [](Scene&) { Engine::Instance().CreateObject("Recorder").AddComponent<WakeRecorder>(); });
    Task<std::string> task = LoadAndReport();
    RunFrames(2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "Next 1");
}

enum class Kind { NextFrame, Delay, DelayRealtime, WaitUntil, EndOfFrame, AnotherTask, Source, SceneLoad };

// Has no end of its own, so an await on it can finish only through the token. The token is not
// handed to this task, which goes on after that await has ended.
Task<void> Forever() {
    while (true) co_await NextFrame();
}

// Sets valueReached only when the await returns normally, and endedAt only when it ends as
// cancelled, so the test can tell the two apart.
Task<void> AwaitKind(Kind kind, CancellationToken token, CompletionSource<int> source, bool* valueReached,
                     Resumption* endedAt) {
    try {
        if (kind == Kind::NextFrame) {
            co_await NextFrame(token);
        } else if (kind == Kind::Delay) {
            co_await Delay(10, token);
        } else if (kind == Kind::DelayRealtime) {
            co_await DelayRealtime(10, token);
        } else if (kind == Kind::WaitUntil) {
            co_await WaitUntil([] { return false; }, token);
        } else if (kind == Kind::EndOfFrame) {
            co_await EndOfFrame(token);
        } else if (kind == Kind::AnotherTask) {
            co_await Forever().WithCancellation(token);
        } else if (kind == Kind::Source) {
            co_await source.WithCancellation(token);
        } else {
            // Nothing here completes this operation, so only the token can end the wait.
            co_await WaitFor(std::make_shared<AsyncOperation>(), token);
        }
        *valueReached = true;
    } catch (const OperationCanceledException&) {
        *endedAt = Now();
        // Thrown on so that the task itself ends Canceled; swallowing it here would end the task
        // as Succeeded.
        throw;
    }
}

// Two mechanisms are covered. Frame, delay and predicate waits keep the token in their list entry
// and notice it during the scan, while waits on a task or a source register a callback that queues
// a wake for the task phase. The end-of-frame wait therefore ends in its own phase and the others
// in Tasks.
TEST_F(AwaitablesTest, CancellingEndsEveryKindOfPendingAwaitAsCancelledAtItsNextResumption) {
    const std::pair<Kind, FramePhase> cases[] = {
        {Kind::NextFrame, FramePhase::Tasks},       {Kind::Delay, FramePhase::Tasks},
        {Kind::DelayRealtime, FramePhase::Tasks},   {Kind::WaitUntil, FramePhase::Tasks},
        {Kind::EndOfFrame, FramePhase::EndOfFrame}, {Kind::AnotherTask, FramePhase::Tasks},
        {Kind::Source, FramePhase::Tasks},          {Kind::SceneLoad, FramePhase::Tasks},
    };
    for (auto [kind, phase] : cases) {
        SCOPED_TRACE(static_cast<int>(kind));
        CancellationSource cancel;
        CompletionSource<int> source;
        bool valueReached = false;
        Resumption endedAt;
        // Awaited between frames, cancelled in the next frame's update, before the task phase.
        Task<void> task = AwaitKind(kind, cancel.Token(), source, &valueReached, &endedAt);
        // The source is captured by value because copies share one state. The late result cannot
        // win because the awaiter checks its token before it looks at the outcome.
        GetEngine().CreateObject("Canceller").AddComponent<Starter>().onUpdate = [&cancel, source]() mutable {
            cancel.Cancel();
            // A result arriving after the cancellation does not win.
            source.TrySetResult(5);
        };
        RunFrames(1);
        EXPECT_EQ(task.Status(), TaskStatus::Canceled);
        EXPECT_FALSE(valueReached);
        EXPECT_EQ(endedAt.phase, phase);
        EXPECT_EQ(endedAt.frame, GetEngine().GetTime().FrameCount());
    }
}

}  // namespace
}  // namespace engine
