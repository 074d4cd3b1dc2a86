/*
 * Checks WhenAll against small coroutines whose length is counted in frames, so each test decides
 * in which order its tasks end. A test starts the tasks, hands them to WhenAll, moves the engine
 * on with RunFrames and then looks at the status, the results or the reported exceptions. The
 * tasks run from the moment they are created, which is why the combined task takes as long as the
 * longest of them and not as long as their sum.
 */
#include "engine/task/WhenAll.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/task/Awaitables.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

using WhenAllTest = testing::EngineFixture;

// With 0 frames the loop awaits nothing, so the task ends without needing a frame.
Task<int> AfterFrames(int frames, int value) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    co_return value;
}

// The text is taken by value because the coroutine still needs it after its first suspension, when
// a temporary of the caller would be gone.
Task<void> FailAfter(int frames, std::string what) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    throw std::runtime_error(what);
}

Task<void> CancelAfter(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    throw OperationCanceledException();
}

TEST_F(WhenAllTest, EndsWhenTheLastTaskEndsWithResultsInOrder) {
    std::vector<Task<int>> tasks;
    tasks.push_back(AfterFrames(3, 30));
    tasks.push_back(AfterFrames(0, 0));
    tasks.push_back(AfterFrames(1, 10));
    Task<std::vector<int>> all = WhenAll(std::move(tasks));
    // WhenAll awaits the tasks one by one, but all three run at once: the total is 3 frames, not 3
    // + 0 + 1. After two, only the first is still running.
    RunFrames(2);
    EXPECT_FALSE(all.IsCompleted());
    RunFrames(1);
    ASSERT_TRUE(all.IsCompleted());
    // Results follow the argument order; by time of ending they would be 0, 10, 30.
    EXPECT_EQ(all.Result(), (std::vector<int>{30, 0, 10}));
}

// The counter belongs to the caller and must outlive the task.
Task<void> Frames(int frames, int* done) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    ++*done;
}

Task<std::string> Text(int frames) {
    co_await AfterFrames(frames, 0);
    co_return "text";
}

TEST_F(WhenAllTest, OverMixedTasksGivesATupleWithAPlaceForEachVoid) {
    int done = 0;
    Task<std::tuple<int, std::monostate, std::string>> all =
        WhenAll(AfterFrames(2, 5), Frames(1, &done), Text(1));
    RunFrames(2);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), std::make_tuple(5, std::monostate{}, std::string("text")));

    Task<void> voids = WhenAll(Frames(1, &done), Frames(2, &done));
    RunFrames(2);
    EXPECT_EQ(voids.Status(), TaskStatus::Succeeded);
    // One from the mixed call and two from this one.
    EXPECT_EQ(done, 3);
}

// "second" is thrown a frame before "first", yet "first" is rethrown: failures are collected in
// argument order, not by time.
TEST_F(WhenAllTest, WaitsForAllThenRethrowsTheFirstFaultBeforeAnyCancellation) {
    // Without this the report of "second" would fail the test.
    ExpectExceptions();
    int done = 0;
    std::vector<Task<void>> tasks;
    tasks.push_back(CancelAfter(1));
    tasks.push_back(FailAfter(2, "first"));
    tasks.push_back(FailAfter(1, "second"));
    tasks.push_back(Frames(3, &done));
    Task<void> all = WhenAll(std::move(tasks));
    // Both faults have been thrown by now, but the last task needs a third frame.
    RunFrames(2);
    EXPECT_FALSE(all.IsCompleted());
    RunFrames(1);
    ASSERT_EQ(all.Status(), TaskStatus::Faulted);
    EXPECT_EQ(done, 1);
    try {
        all.Result();
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    // The fault no caller can see is not lost.
    EXPECT_EQ(ReportedExceptions(), (std::vector<std::string>{"second"}));

    std::vector<Task<void>> cancelled;
    cancelled.push_back(CancelAfter(1));
    cancelled.push_back(Frames(2, &done));
    Task<void> onlyCancelled = WhenAll(std::move(cancelled));
    RunFrames(2);
    EXPECT_EQ(onlyCancelled.Status(), TaskStatus::Canceled);
}

// Holds the combined task by reference, so that task must outlive this one.
Task<void> AwaitAll(Task<void>& all, CancellationToken token) {
    co_await all.WithCancellation(token);
}

TEST_F(WhenAllTest, WaitingCanBeCancelledWhileTheTasksGoOn) {
    int done = 0;
    Task<void> all = WhenAll(Frames(3, &done), Frames(3, &done));
    CancellationSource cancel;
    Task<void> waiting = AwaitAll(all, cancel.Token());
    RunFrames(1);
    cancel.Cancel();
    RunFrames(1);
    EXPECT_EQ(waiting.Status(), TaskStatus::Canceled);
    RunFrames(1);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(all.Status(), TaskStatus::Succeeded);
}

// Owned, the task being awaited goes with the owner: it ends as cancelled at its own await, and the wait
// ends only after it has, since it reports into the wait's frame (a use-after-free under ASan otherwise).
TEST_F(WhenAllTest, AnOwnedWaitEndsAfterTheTasksItWaitsOn) {
    CancellationSource owner;
    std::vector<Task<int>> tasks;
    tasks.push_back(AfterFrames(30, 1));
    tasks.push_back(AfterFrames(60, 2));
    Task<std::vector<int>> all = WhenAll(std::move(tasks)).OwnedBy(owner.Token());
    RunFrames(2);
    // At frame 2 the wait is still at its first task, which needs 30 frames.
    owner.Cancel();
    RunFrames(3);
    EXPECT_EQ(all.Status(), TaskStatus::Canceled);
    // The task not awaited yet when the owner went was not bound to it, and runs to its end.
    RunFrames(60);
    EXPECT_EQ(TaskScheduler::Instance().LiveTaskCount(), 0u);
    EXPECT_TRUE(ReportedExceptions().empty());
}

}  // namespace
}  // namespace engine
