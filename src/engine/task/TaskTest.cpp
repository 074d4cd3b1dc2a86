/*
 * Drives coroutine tasks frame by frame and checks when they resume, how they end and where their
 * failures surface. Small coroutines, some of them members of components, act as probes: they
 * write to counters and logs that belong to the test body, which can still be read once a
 * coroutine frame or a component is gone. A typical test starts tasks, which run to their first
 * suspension inside the call, steps the engine with RunFrames, and then compares the handles'
 * status with those counters. The scheduler is one shared instance, so several tests finish by
 * checking that no live frame is left behind.
 */
#include "engine/task/Task.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CompletionSource.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

using TaskTest = testing::EngineFixture;

// Holds the caller's vector by reference across both suspensions, so the vector must outlive the
// coroutine. It needs two frames to finish.
Task<int> Steps(std::vector<int>& log) {
    log.push_back(1);
    co_await NextFrame();
    log.push_back(2);
    co_await NextFrame();
    log.push_back(3);
    co_return 42;
}

TEST_F(TaskTest, StartedTaskRunsToItsFirstSuspensionBeforeTheCallReturns) {
    std::vector<int> log;
    Task<int> task = Steps(log);
    EXPECT_EQ(log, (std::vector<int>{1}));
    EXPECT_EQ(task.Status(), TaskStatus::Running);
    // Reading the result of a running task throws instead of blocking: the frames that would
    // finish it run on this same thread.
    EXPECT_THROW(task.Result(), std::logic_error);
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(task.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(task.Result(), 42);
    // The handle is still in scope here. The frame goes when the coroutine ends, while status and
    // result stay readable in the shared state.
    EXPECT_EQ(TaskScheduler::Instance().LiveTaskCount(), 0u);
}

// Never suspends, so the task has already succeeded when the call returns and awaiting it costs no
// frame.
Task<int> Immediate(int value) {
    co_return value;
}

// With 0 frames the loop is skipped and the throw happens inside the call; the exception is kept
// in the returned task rather than reaching the caller. With 2 it fails in the second task phase.
Task<int> Failing(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    throw std::runtime_error("broken after " + std::to_string(frames));
}

Task<int> SumOfChildren() {
    int a = co_await Immediate(1);
    int b = co_await Immediate(2);
    co_return a + b;
}

Task<std::string> CatchChild(int frames) {
    try {
        co_await Failing(frames);
    } catch (const std::runtime_error& e) {
        co_return std::string("caught: ") + e.what();
    }
    co_return "not thrown";
}

TEST_F(TaskTest, AwaitingATaskGivesItsResultOrRethrowsItsFailure) {
    Task<int> sum = SumOfChildren();
    // Checked before any frame has run: a chain of children that never suspend must complete
    // within the starting call.
    ASSERT_TRUE(sum.IsCompleted());
    EXPECT_EQ(sum.Result(), 3);

    Task<std::string> sync = CatchChild(0);
    Task<std::string> later = CatchChild(2);
    ASSERT_TRUE(sync.IsCompleted());
    EXPECT_EQ(sync.Result(), "caught: broken after 0");
    RunFrames(1);
    EXPECT_FALSE(later.IsCompleted());
    // The child throws in this frame and its parent must catch that and finish in the same one. A
    // child's end therefore continues its waiter directly, without waiting for another task phase.
    RunFrames(1);
    ASSERT_TRUE(later.IsCompleted());
    EXPECT_EQ(later.Result(), "caught: broken after 2");
    EXPECT_TRUE(ReportedExceptions().empty());
}

// Records its own destruction, to see a frame's locals go.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

// Each call costs one frame and returns the raised counter, so a condition that awaits it suspends
// every time it is tested.
Task<int> CountAfterAFrame(int* counter) {
    co_await NextFrame();
    co_return ++*counter;
}

// Awaits in conditions and with temporaries around them, which some compilers have got wrong.
Task<std::string> AwaitInConditions(int* counter, int* guards) {
    std::string trace;
    if (co_await Immediate(1) == 1) trace += "if ";
    while (co_await CountAfterAFrame(counter) < 3) trace += "loop ";
    // Starting from a counter of 0, the while loop above sees 1, 2 and 3 and adds "loop " twice.
    // This condition then sees 4, adding "for ", and 5, which ends the loop, so the coroutine
    // needs five frames.
    for (int i = 0; (co_await CountAfterAFrame(counter)) < 5 && i < 10; ++i) trace += "for ";
    // The comparison is between pointers and is true, so the await is taken. The Guard temporary
    // lives to the end of the full expression, across the await, and must be destroyed exactly
    // once.
    trace += std::to_string(Guard{guards}.destroyed == guards ? co_await Immediate(7) : 0);
    co_return trace;
}

TEST_F(TaskTest, AwaitsInsideConditionsKeepTheirTemporariesAlive) {
    int counter = 0;
    int guards = 0;
    Task<std::string> task = AwaitInConditions(&counter, &guards);
    RunFrames(10);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "if loop loop for 7");
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(guards, 1);

    // Destroyed while suspended in a condition: the temporaries of that await go with the frame.
    counter = 0;
    Task<std::string> pending = AwaitInConditions(&counter, &guards);
    // One frame raises the counter to 1 and runs the loop body once, which leaves the coroutine
    // suspended in the while condition again.
    RunFrames(1);
    GetEngine().Reset();
    EXPECT_EQ(TaskScheduler::Instance().LiveTaskCount(), 0u);
    // A destroyed frame never reached an end, so the status keeps its last value. The handle can
    // still be asked because the state outlives the frame.
    EXPECT_EQ(pending.Status(), TaskStatus::Running);
}

// The inner task's failure counts as observed because it is awaited here; only this outer task can
// be reported, so a failure passing through both appears once.
Task<void> FailAfterFrames(int frames) {
    co_await Failing(frames);
}

Task<void> CanceledAfterAFrame() {
    co_await NextFrame();
    throw OperationCanceledException();
}

TEST_F(TaskTest, OnlyFailuresThatNobodyObservesReachTheReporter) {
    ExpectExceptions();
    // Forgotten while running: reported when it fails.
    FailAfterFrames(1).Forget();
    // Dropped after failing, never read: reported when the handle goes.
    { Task<void> dropped = FailAfterFrames(0); }
    // Failed, then read or awaited: not reported.
    Task<void> read = FailAfterFrames(0);
    EXPECT_THROW(read.Result(), std::runtime_error);
    // Fails in the same frame as the forgotten task above and with the same text, but the parent
    // catches it. A single "broken after 1" in the final list shows that this one stayed silent.
    Task<std::string> awaited = CatchChild(1);
    // Cancellation is never a failure to report.
    CanceledAfterAFrame().Forget();
    StartTask(FailAfterFrames(2));

    // Two tasks have failed with this text by now, the dropped one and the one whose result was
    // read. Only the dropped one may appear.
    EXPECT_EQ(ReportedExceptions(), (std::vector<std::string>{"broken after 0"}));
    RunFrames(3);
    EXPECT_EQ(ReportedExceptions(),
              (std::vector<std::string>{"broken after 0", "broken after 1", "broken after 2"}));
    EXPECT_EQ(TaskScheduler::Instance().LiveTaskCount(), 0u);
}

TEST_F(TaskTest, DefaultReporterLogsAtErrorLevel) {
    SetUnobservedExceptionReporter(nullptr);
    LogCapture log;
    // The task has failed before Forget is called, so letting go of it reports at once and no
    // frame has to run. The log capture must therefore already be in place.
    FailAfterFrames(0).Forget();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken after 0"));
}

Task<void> HoldGuard(int* destroyed, int* resumed) {
    Guard guard{destroyed};
    // The delay is far longer than the test runs, so only the reset can end this frame, and the
    // line after it must stay unreached.
    co_await Delay(100);
    ++*resumed;
}

Task<void> AwaitHolder(int* destroyed, int* resumed) {
    Guard guard{destroyed};
    co_await HoldGuard(destroyed, resumed);
    ++*resumed;
}

TEST_F(TaskTest, ResetDestroysPendingFramesWithoutResumingThem) {
    int destroyed = 0;
    int resumed = 0;
    AwaitHolder(&destroyed, &resumed).Forget();
    Task<void> held = HoldGuard(&destroyed, &resumed);
    RunFrames(2);
    // The three frames are AwaitHolder, the HoldGuard it awaits, and the one held by handle. Each
    // contains one Guard, hence the three destructions expected after the reset.
    EXPECT_EQ(TaskScheduler::Instance().LiveTaskCount(), 3u);
    GetEngine().Reset();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(TaskScheduler::Instance().LiveTaskCount(), 0u);
    EXPECT_EQ(held.Status(), TaskStatus::Running);
}

TEST_F(TaskTest, StartedLambdaKeepsItsCapturesWhileItRuns) {
    std::vector<std::string> seen;
    {
        std::string word = "captured by value";
        auto counter = std::make_shared<int>(0);
        // A lambda coroutine reaches its captures through the closure object, which is a temporary
        // here. StartTask has to keep that closure alive until the task ends, well past this
        // scope.
        StartTask([word, counter, &seen]() -> Task<void> {
            for (int i = 0; i < 3; ++i) {
                co_await NextFrame();
                seen.push_back(word + " " + std::to_string(++*counter));
            }
        });
        // This lambda captures nothing: its text is a by-value parameter, which the language
        // copies into the coroutine frame.
        StartTask(
            [](std::string text, std::vector<std::string>* out) -> Task<void> {
                co_await NextFrame();
                out->push_back(text);
            },
            std::string("an argument"), &seen);
    }
    RunFrames(3);
    // Next-frame waits resume in the order they began. In the first frame the capturing lambda
    // goes first and the second task follows; the remaining two entries take one frame each.
    EXPECT_EQ(seen, (std::vector<std::string>{"captured by value 1", "an argument", "captured by value 2",
                                              "captured by value 3"}));
}

// The child comes by reference so that the test keeps its handle and can watch it after this await
// has been cancelled. The counter rises only if the await yields a value.
Task<int> AwaitWithToken(Task<int>& child, CancellationToken token, int* after) {
    int value = co_await child.WithCancellation(token);
    ++*after;
    co_return value;
}

TEST_F(TaskTest, CancellingAnAwaitOfATaskEndsItAtTheNextTaskPhaseWhileTheTaskGoesOn) {
    std::vector<int> log;
    Task<int> child = Steps(log);
    CancellationSource source;
    int after = 0;
    Task<int> parent = AwaitWithToken(child, source.Token(), &after);
    // Cancelling only queues the wake; the parent is not resumed inside this call, which is why it
    // still reads as running on the next line.
    source.Cancel();
    EXPECT_EQ(parent.Status(), TaskStatus::Running);
    RunFrames(1);
    EXPECT_EQ(parent.Status(), TaskStatus::Canceled);
    EXPECT_THROW(parent.Result(), OperationCanceledException);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(child.Status(), TaskStatus::Running);
    RunFrames(1);
    EXPECT_EQ(child.Result(), 42);
    // Once cancelled, the token ends a new await at once.
    Task<int> again = AwaitWithToken(child, source.Token(), &after);
    // The child already holds 42 at this point, yet the cancelled token takes precedence over a
    // result that is ready.
    EXPECT_EQ(again.Status(), TaskStatus::Canceled);
    EXPECT_EQ(after, 0);
}

TEST_F(TaskTest, AwaitingATaskThatAnotherCoroutineAwaitsIsRefused) {
    std::vector<int> log;
    Task<int> child = Steps(log);
    int after = 0;
    Task<int> first = AwaitWithToken(child, {}, &after);
    // A task has room for one waiter, and the first coroutine occupies it. The refusal is stored
    // in the second task rather than thrown from this call, and the first await must still receive
    // its 42.
    Task<int> second = AwaitWithToken(child, {}, &after);
    ASSERT_EQ(second.Status(), TaskStatus::Faulted);
    EXPECT_THROW(second.Result(), std::logic_error);
    RunFrames(2);
    EXPECT_EQ(first.Result(), 42);
}

class Worker : public Component {
public:
    int* steps = nullptr;
    int* after = nullptr;
    Task<void> loop;
    Task<void> waiting;

    void Start() override {
        loop = Loop();
        waiting = WaitForFlag();
    }
    Task<void> Loop() {
        // Fetched once, before the first suspension, and kept in the frame, so later rounds of the
        // loop need not go through the component to find it.
        CancellationToken token = GetGameObject().DestroyCancellationToken();
        while (true) {
            co_await NextFrame(token);
            ++*steps;
            _history.push_back(*steps);
        }
    }
    Task<void> WaitForFlag() {
        // Reads the component through `this`, so the scheduler must check the token before it
        // calls the predicate. The history has at most three entries in this test, so the
        // condition never holds.
        auto longHistory = [this] { return _history.size() > 100; };
        co_await WaitUntil(longHistory, GetGameObject().DestroyCancellationToken());
        ++*after;
    }

private:
    std::vector<int> _history;
};

TEST_F(TaskTest, TaskOfADestroyedObjectEndsCancelledAndIsNeverResumedIntoIt) {
    int steps = 0;
    int after = 0;
    GameObject& object = GetEngine().CreateObject("Worker");
    Worker* worker = &object.AddComponent<Worker>();
    worker->steps = &steps;
    worker->after = &after;
    RunFrames(3);
    // Three frames give two steps: Start runs during the first frame, and the next-frame wait it
    // begins is answered in the second.
    EXPECT_EQ(steps, 2);
    // The object stays usable to the end of this frame; its tasks then hold a dangling `this`.
    GetEngine().Destroy(object);
    RunFrames(1);
    EXPECT_EQ(steps, 3);
    RunFrames(3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(TaskScheduler::Instance().LiveTaskCount(), 0u);
    EXPECT_TRUE(ReportedExceptions().empty());
}

// A component whose tasks touch it after every await: a resumption after its destroy reads freed memory,
// which the sanitizers report. Its tasks run owned by it, bound after they first suspended.
class Owned : public Component {
public:
    int* touches = nullptr;
    CompletionSource<int> answer;

    // Passes no token, like the other coroutines of this class, so nothing but the owner bound
    // from outside can end the loop.
    Task<void> EveryFrame() {
        while (true) {
            co_await NextFrame();
            Touch();
        }
    }
    Task<void> AfterDelay(bool realtime) {
        if (realtime) {
            co_await DelayRealtime(0.5);
        } else {
            co_await Delay(0.5);
        }
        Touch();
    }
    Task<void> UntilTouchedOften() {
        // The predicate reads the component too: it must not be called once the owner has gone.
        auto often = [this] { return _own > 1000; };
        co_await WaitUntil(often);
        Touch();
    }
    Task<void> EveryEndOfFrame() {
        while (true) {
            co_await EndOfFrame();
            Touch();
        }
    }
    Task<void> AfterAnswer() {
        const int value = co_await answer;
        _own += value;
        Touch();
    }
    // Builds a chain of awaits that ends in a delay: depth 2 gives three AfterChild tasks and one
    // AfterDelay. Only the outermost is bound to the owner by the test, so the binding has to
    // travel down to the pending delay.
    Task<void> AfterChild(int depth) {
        if (depth > 0) {
            co_await AfterChild(depth - 1);
        } else {
            co_await AfterDelay(false);
        }
        Touch();
    }

private:
    // Writes to the component first, which the sanitizers can catch after its destroy, and then to
    // a counter in the test body, which stays valid for comparison.
    void Touch() {
        ++_own;
        ++*touches;
    }
    int _own = 0;
};

TEST_F(TaskTest, AnOwnedTaskResumesNothingOnceItsOwnerIsDestroyed) {
    struct Case {
        const char* await;
        std::function<Task<void>(Owned&)> start;
        // Answers the completion source after the destroy.
        bool answerAfterDestroy = false;
    };
    const Case cases[] = {
        {"next frame", [](Owned& o) { return o.EveryFrame(); }},
        {"delay", [](Owned& o) { return o.AfterDelay(false); }},
        {"real-time delay", [](Owned& o) { return o.AfterDelay(true); }},
        {"wait until", [](Owned& o) { return o.UntilTouchedOften(); }},
        {"end of frame", [](Owned& o) { return o.EveryEndOfFrame(); }},
        {"completion source", [](Owned& o) { return o.AfterAnswer(); }, true},
        {"awaited task", [](Owned& o) { return o.AfterChild(0); }},
        {"task awaiting a task", [](Owned& o) { return o.AfterChild(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.await);
        int touches = 0;
        GameObject& object = GetEngine().CreateObject("Owned");
        Owned& owned = object.AddComponent<Owned>();
        owned.touches = &touches;
        // Copied while the component exists, because `owned` must not be used once the destroy has
        // taken effect.
        CompletionSource<int> answer = owned.answer;
        // The coroutine has already run to its first suspension when the owner is bound, so
        // binding must reach a wait that is already pending.
        Task<void> task = c.start(owned).OwnedBy(object.DestroyCancellationToken());
        RunFrames(2);
        ASSERT_EQ(task.Status(), TaskStatus::Running);
        GetEngine().Destroy(object);
        RunFrames(1);
        // The baseline is taken after the frame of the destroy, since the object lasts until that
        // frame ends and its tasks may still touch it there.
        const int touchesAtDestroy = touches;
        // The answer arrives when the awaiting task has lost its owner. It must not resume the
        // coroutine, which would add the value to a member of the destroyed component.
        if (c.answerAfterDestroy) answer.TrySetResult(1);
        RunFrames(60);
        EXPECT_EQ(touches, touchesAtDestroy);
        EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    }
    EXPECT_EQ(TaskScheduler::Instance().LiveTaskCount(), 0u);
    EXPECT_TRUE(ReportedExceptions().empty());
}

Task<void> CatchAndWaitAgain(int* caught, int* after) {
    try {
        co_await NextFrame();
    } catch (const OperationCanceledException&) {
        ++*caught;
    }
    // With the owner gone, this second await throws as well, now outside the try block, so the
    // task ends cancelled and the increment is not reached.
    co_await Delay(0);
    ++*after;
}

Task<void> OwnStep(int* after) {
    co_await Delay(0.2);
    ++*after;
}

Task<void> AwaitOther(Task<void>& other, int* after) {
    co_await other;
    ++*after;
}

TEST_F(TaskTest, AnOwnerEndsEveryLaterAwaitButNotATaskOwnedByAnother) {
    CancellationSource first;
    CancellationSource second;
    int caught = 0;
    int after = 0;
    // A task that swallows the cancellation ends at its next await all the same.
    Task<void> catching = CatchAndWaitAgain(&caught, &after).OwnedBy(first.Token());
    // Awaiting a task owned by another ends the await only; that task runs on with its own owner.
    int ownAfter = 0;
    Task<void> other = OwnStep(&ownAfter).OwnedBy(second.Token());
    // The child was bound to the second owner first, so this binding covers the awaiting task and
    // leaves the child's owner as it is.
    Task<void> awaiting = AwaitOther(other, &after).OwnedBy(first.Token());
    first.Cancel();
    RunFrames(20);
    EXPECT_EQ(caught, 1);
    // Both tasks of the first owner share this counter, so zero shows that neither got past its
    // last await.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(catching.Status(), TaskStatus::Canceled);
    EXPECT_EQ(awaiting.Status(), TaskStatus::Canceled);
    EXPECT_EQ(other.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(ownAfter, 1);
    // Bound to an owner that has gone already, a task ends at its next resumption.
    CompletionSource<void> never;
    // The closure has a name and so outlives the suspended coroutine that uses its capture.
    // Nothing completes this source, which leaves the owner as the only way for the task to end.
    auto awaitNever = [never]() -> Task<void> { co_await never; };
    Task<void> late = awaitNever().OwnedBy(first.Token());
    RunFrames(1);
    EXPECT_EQ(late.Status(), TaskStatus::Canceled);
}

}  // namespace
}  // namespace engine
