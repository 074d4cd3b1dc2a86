/*
 * Checks that posted work runs on the draining thread in posting order, that work posted during a
 * drain waits, and that a throw loses only the work that threw. The queue is process-wide, so the
 * fixture calls ResetPlatform around each test.
 */
#include "engine/platform/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {
namespace {

class MainThreadDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPlatform(); }
    void TearDown() override { ResetPlatform(); }
};

TEST_F(MainThreadDispatcherTest, WorkFromOtherThreadsRunsOnDrainInPostingOrder) {
    constexpr int kThreads = 4, kEach = 250;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread::id> ranOn;
    {
        // A jthread joins when destroyed, so leaving this scope waits until every post has been
        // made.
        std::vector<std::jthread> workers;
        for (int t = 0; t < kThreads; ++t) {
            workers.emplace_back([&, t] {
                for (int i = 0; i < kEach; ++i) {
                    MainThreadDispatcher::Post([&, t, i] {
                        // The vectors need no lock, because the work runs one piece at a time
                        // inside Drain. `t` and `i` are copied, as the loop variables are gone by
                        // then.
                        seen[t].push_back(i);
                        ranOn.push_back(std::this_thread::get_id());
                    });
                }
            });
        }
    }
    EXPECT_TRUE(seen[0].empty());  // nothing runs until the main thread drains
    EXPECT_EQ(MainThreadDispatcher::Drain(), static_cast<std::size_t>(kThreads * kEach));
    // Threads interleave freely, so only the order within each one is checked.
    for (const auto& perThread : seen) {
        ASSERT_EQ(perThread.size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(perThread[i], i);
    }
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(MainThreadDispatcherTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    std::vector<int> order;
    MainThreadDispatcher::Post([&] {
        order.push_back(1);
        MainThreadDispatcher::Post([&] { order.push_back(3); });
    });
    MainThreadDispatcher::Post([&] { order.push_back(2); });
    // The nested post lands in the queue after Drain has taken its batch of two, so 3 comes after
    // 2.
    EXPECT_EQ(MainThreadDispatcher::Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainThreadDispatcher::Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadDispatcherTest, ThrowingWorkKeepsTheRestQueuedInOrder) {
    std::vector<int> order;
    MainThreadDispatcher::Post([&] { order.push_back(1); });
    MainThreadDispatcher::Post([] { throw std::runtime_error("boom"); });
    MainThreadDispatcher::Post([&] { order.push_back(2); });
    EXPECT_THROW(MainThreadDispatcher::Drain(), std::runtime_error);
    MainThreadDispatcher::Post([&] { order.push_back(3); });
    // One piece left over from the failed drain plus the new one; the piece that threw is not
    // queued again.
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 2u);
    MainThreadDispatcher::Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace engine
