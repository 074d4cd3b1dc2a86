/*
 * Checks how cancellation reaches registered callbacks: order, single delivery, disposal, linked
 * sources and lifetime. A callback lasts only as long as its registration object, so the tests
 * keep those objects in locals until Cancel has run.
 */
#include "engine/core/CancellationToken.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CancellationToken, DefaultTokenNeverCancels) {
    CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    bool ran = false;
    auto reg = none.Register([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
}

TEST(CancellationToken, CallbacksRunOnceInOrderAndLateOnesAtOnce) {
    CancellationSource source;
    std::vector<int> order;
    auto a = source.Token().Register([&] { order.push_back(1); });
    auto b = source.Token().Register([&] { order.push_back(2); });
    auto c = source.Token().Register([&] { order.push_back(3); });
    // Disposed before the cancel, so 2 is missing from the expected order.
    b.Dispose();
    source.Cancel();
    // The second Cancel must add nothing: a repeat run would give {1, 3, 1, 3}.
    source.Cancel();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    // Registering on a cancelled source runs the callback inside Register, so 4 is there at once.
    auto late = source.Token().Register([&] { order.push_back(4); });
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
    EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST(CancellationToken, RegistrationEndsWithItsScope) {
    CancellationSource source;
    int count = 0;
    {
        auto reg = source.Token().Register([&] { ++count; });
    }
    source.Cancel();
    EXPECT_EQ(count, 0);
}

TEST(CancellationToken, ACallbackDisposedByAnEarlierOneNeverRuns) {
    CancellationSource source;
    bool laterRan = false;
    // Declared before first, whose callback holds it by reference and disposes it while Cancel is
    // still going through the callbacks.
    CancellationRegistration later;
    auto first = source.Token().Register([&] { later.Dispose(); });
    later = source.Token().Register([&] { laterRan = true; });
    source.Cancel();
    EXPECT_FALSE(laterRan);
}

TEST(CancellationToken, LinkedSourceFollowsAnyParent) {
    CancellationSource a, b;
    auto linked = CancellationSource::CreateLinked({a.Token(), b.Token()});
    EXPECT_FALSE(linked.IsCancellationRequested());
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());

    CancellationSource c;
    c.Cancel();
    auto early = CancellationSource::CreateLinked({c.Token()});
    EXPECT_TRUE(early.IsCancellationRequested());
}

TEST(CancellationToken, CallbackMayDropTheSource) {
    auto source = std::make_unique<CancellationSource>();
    auto token = source->Token();
    bool second = false;
    // The source is destroyed from inside its own Cancel; the second callback must still run and
    // the token still answer, so their state has to outlive the source.
    auto r1 = token.Register([&] { source.reset(); });
    auto r2 = token.Register([&] { second = true; });
    source->Cancel();
    EXPECT_TRUE(second);
    EXPECT_TRUE(token.IsCancellationRequested());
}

}  // namespace
}  // namespace engine
