/*
 * Checks that a subscription ends once, whichever way it is ended: by hand, through a copy, by a
 * cancellation token or by a group. Most tests count or record runs of the dispose action, and the
 * others watch whether a subject still delivers. Dropping a handle is tested separately, because
 * it must not end anything.
 */
#include "engine/rx/Subscription.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Subject.h"

namespace engine {
namespace {

TEST(Subscription, DisposeRunsOnceAcrossCopies) {
    int runs = 0;
    Subscription sub([&] { ++runs; });
    // The copy shares the state of sub, so disposing either one marks both as disposed and uses up
    // the single action.
    Subscription copy = sub;
    EXPECT_FALSE(copy.IsDisposed());
    copy.Dispose();
    sub.Dispose();
    copy.Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(sub.IsDisposed());
    EXPECT_TRUE(Subscription().IsDisposed());
}

TEST(Subscription, DroppingTheHandleKeepsTheSubscription) {
    Subject<int> subject;
    int last = 0;
    {
        (void)subject.Subscribe([&](int v) { last = v; });
    }
    // The subject's list owns the callback, so it still runs although no handle is left.
    subject.OnNext(5);
    EXPECT_EQ(last, 5);
}

TEST(Subscription, TiedToATokenEndsWhenItIsCancelled) {
    Subject<int> subject;
    std::vector<int> seen;
    CancellationSource owner;
    subject.Subscribe([&](int v) { seen.push_back(v); }).AddTo(owner.Token());
    subject.OnNext(1);
    // The token holds a copy of the handle, which lets it end a subscription whose returned handle
    // was a temporary.
    owner.Cancel();
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Subscription, TokenCasesDisposeExactlyOnce) {
    struct Case {
        const char* name;
        bool cancelBefore;
        bool disposeBefore;
        bool cancelAfter;
        int expectedRuns;
    };
    const Case cases[] = {
        {"already cancelled token disposes at once", true, false, false, 1},
        {"disposed by hand, then cancelled", false, true, true, 1},
        {"never cancelled nor disposed", false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        CancellationSource source;
        Subscription sub([&] { ++runs; });
        // Must come before AddTo: registering with a cancelled token runs the dispose at once. In
        // the second case Dispose has already dropped the token link, so the later Cancel adds no
        // second run.
        if (c.cancelBefore) source.Cancel();
        sub.AddTo(source.Token());
        if (c.disposeBefore) sub.Dispose();
        if (c.cancelAfter) source.Cancel();
        EXPECT_EQ(runs, c.expectedRuns);
    }
}

TEST(Subscription, DefaultTokenNeverEndsIt) {
    int runs = 0;
    Subscription sub([&] { ++runs; });
    // This token is not cancelled, so the subscription stays open until it is disposed by hand.
    sub.AddTo(CancellationToken::None());
    EXPECT_FALSE(sub.IsDisposed());
    sub.Dispose();
    EXPECT_EQ(runs, 1);
}

TEST(CompositeDisposable, EndsItsMembersTogether) {
    std::vector<int> order;
    CompositeDisposable group;
    Subscription([&] { order.push_back(1); }).AddTo(group);
    group.Add(Subscription([&] { order.push_back(2); }));
    Subscription alreadyDone([&] { order.push_back(99); });
    alreadyDone.Dispose();
    // Its action already ran by hand, which is why 99 comes first; adding it to the group must not
    // run it again.
    group.Add(alreadyDone);
    group.Dispose();
    EXPECT_EQ(order, (std::vector<int>{99, 1, 2}));
    // The group is already disposed, so a new member is ended on being added instead of being
    // kept: 3 appears without another Dispose.
    group.Add(Subscription([&] { order.push_back(3); }));
    EXPECT_EQ(order, (std::vector<int>{99, 1, 2, 3}));
    group.Dispose();
    EXPECT_EQ(order.size(), 4u);
}

TEST(CompositeDisposable, DestructionDisposesMembers) {
    Subject<int> subject;
    int calls = 0;
    {
        CompositeDisposable group;
        subject.Subscribe([&](int) { ++calls; }).AddTo(group);
        subject.OnNext(1);
    }
    // The group went out of scope and ended its member, so this value is not counted.
    subject.OnNext(2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
