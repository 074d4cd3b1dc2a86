/*
 * Checks that a completion source keeps its first outcome, hands it to its awaiters, and resumes
 * them from the task phase. Coroutines wait on a source while the test body or another task
 * settles it, and RunFrames then lets the queued wakes run.
 */
#include "engine/task/CompletionSource.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/task/Awaitables.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

using CompletionSourceTest = testing::EngineFixture;

// Turns each way the await can end into a string, so one comparison covers value, cancellation and
// error. The source is taken by value; the copy shares its state with the test's.
Task<std::string> Describe(CompletionSource<int> source) {
    try {
        int value = co_await source;
        co_return "value " + std::to_string(value);
    } catch (const OperationCanceledException&) {
        co_return std::string("cancelled");
    } catch (const std::runtime_error& e) {
        co_return std::string("error ") + e.what();
    }
}

TEST_F(CompletionSourceTest, FirstOutcomeWinsAndReachesEveryAwaiter) {
    struct Case {
        const char* name;
        std::function<bool(CompletionSource<int>&)> first;
        std::string expected;
    };
    const Case cases[] = {
        {"result", [](auto& s) { return s.TrySetResult(7); }, "value 7"},
        {"exception",
         [](auto& s) { return s.TrySetException(std::make_exception_ptr(std::runtime_error("no"))); },
         "error no"},
        {"cancellation", [](auto& s) { return s.TrySetCanceled(); }, "cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompletionSource<int> source;
        // Both tasks run up to their co_await here and join the waiter list before an outcome
        // exists.
        Task<std::string> early = Describe(source);
        Task<std::string> second = Describe(source);
        EXPECT_TRUE(c.first(source));
        // Later outcomes change nothing.
        EXPECT_FALSE(source.TrySetResult(8));
        EXPECT_FALSE(source.TrySetCanceled());
        EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
        // Awaiters resume in the task phase, not inside the call that set the outcome.
        EXPECT_FALSE(early.IsCompleted());
        RunFrames(1);
        EXPECT_EQ(early.Result(), c.expected);
        EXPECT_EQ(second.Result(), c.expected);
        // An await after the outcome gets it at once.
        Task<std::string> late = Describe(source);
        // With the outcome set, await_ready is true and the coroutine never suspends, so the task
        // has already ended when Describe returns, with no frame run in between.
        ASSERT_TRUE(late.IsCompleted());
        EXPECT_EQ(late.Result(), c.expected);
    }
}

Task<void> SetFromTask(CompletionSource<void> source) {
    co_await NextFrame();
    source.TrySetResult();
}

// The next-frame scan resumes the setter, whose TrySetResult queues a wake for the awaiter. The
// task phase drains wakes once more after its scans, so a single frame is enough for both.
TEST_F(CompletionSourceTest, ResultSetByATaskResumesItsAwaiterInTheSameTaskPhase) {
    CompletionSource<void> source;
    Task<void> awaiting = source.AsTask();
    Task<void> setter = SetFromTask(source);
    RunFrames(1);
    EXPECT_EQ(awaiting.Status(), TaskStatus::Succeeded);
}

}  // namespace
}  // namespace engine
