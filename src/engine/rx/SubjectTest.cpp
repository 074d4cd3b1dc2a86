/*
 * Checks the delivery rules of Subject: order, changes to the subscriber list during a delivery,
 * nested publishing, completion, exceptions and destruction of the subject from a callback.
 * Subscribers append to a shared record, so one comparison covers both who was called and when.
 * Several callbacks capture their own handle by reference, because the handle is assigned only
 * after the lambda has been created.
 */
#include "engine/rx/Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Subject, DeliversInSubscriptionOrderWithoutReplay) {
    Subject<int> subject;
    std::vector<std::string> seen;
    subject.OnNext(1);  // nobody listens yet
    auto a = subject.Subscribe([&](int v) { seen.push_back("a" + std::to_string(v)); });
    subject.OnNext(2);
    auto b = subject.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    // The 1 was published before anyone subscribed and is not kept; b joined after 2 and has
    // received nothing so far.
    EXPECT_EQ(seen, (std::vector<std::string>{"a2"}));
    subject.OnNext(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "a3", "b3"}));
    a.Dispose();
    subject.OnNext(4);
    EXPECT_EQ(seen.back(), "b4");
    EXPECT_EQ(seen.size(), 4u);
}

TEST(Subject, ChangesToSubscribersDuringDeliveryAreSafe) {
    Subject<int> subject;
    std::vector<std::string> seen;
    Subscription self, later, added;
    auto first = subject.Subscribe([&](int v) {
        seen.push_back("first" + std::to_string(v));
        if (v == 1) {
            // self and later come after this subscriber in the list. Marking them as removed now
            // makes the running loop skip them when it reaches their entries.
            self.Dispose();
            later.Dispose();
            // The delivery fixed its count at four entries before the loop, so this fifth one lies
            // beyond its end and first hears 2.
            added = subject.Subscribe([&](int w) { seen.push_back("added" + std::to_string(w)); });
        }
    });
    self = subject.Subscribe([&](int v) {
        seen.push_back("self" + std::to_string(v));
        self.Dispose();
    });
    later = subject.Subscribe([&](int v) { seen.push_back("later" + std::to_string(v)); });
    auto last = subject.Subscribe([&](int v) { seen.push_back("last" + std::to_string(v)); });

    subject.OnNext(1);
    // The disposed ones miss the value; the one added during delivery waits for the next.
    EXPECT_EQ(seen, (std::vector<std::string>{"first1", "last1"}));
    seen.clear();
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"first2", "last2", "added2"}));
}

TEST(Subject, SubscriberDisposingItselfKeepsOthersGoing) {
    Subject<int> subject;
    std::vector<int> others;
    int selfCalls = 0;
    auto before = subject.Subscribe([&](int v) { others.push_back(v); });
    Subscription self;
    self = subject.Subscribe([&](int) {
        ++selfCalls;
        // Removal during a delivery leaves the entry in place, so positions do not shift and the
        // subscriber behind it is not skipped: it still receives 1 as 10.
        self.Dispose();
    });
    auto after = subject.Subscribe([&](int v) { others.push_back(10 * v); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(others, (std::vector<int>{1, 10, 2, 20}));
}

TEST(Subject, NestedOnNextDeliversInnerValueFirst) {
    Subject<int> subject;
    std::vector<std::string> seen;
    auto a = subject.Subscribe([&](int v) {
        seen.push_back("a" + std::to_string(v));
        // Publishes from inside the delivery of 1. The inner call walks the whole list first, so b
        // sees 2 before 1; subscribers must not rely on seeing nested values in publishing order.
        if (v == 1) subject.OnNext(2);
    });
    auto b = subject.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(Subject, CompletionEndsTheStream) {
    Subject<int> subject;
    std::vector<std::string> seen;
    auto a =
        subject.Subscribe([&](int v) { seen.push_back(std::to_string(v)); }, [&] { seen.push_back("done"); });
    subject.OnNext(1);
    subject.OnCompleted();
    // A second completion returns early, so "done" is recorded once; the 2 after it is dropped as
    // well.
    subject.OnCompleted();
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "done"}));
    EXPECT_FALSE(subject.HasObservers());
    // Completion also disposes each subscriber's handle, which releases its links to cancellation
    // tokens.
    EXPECT_TRUE(a.IsDisposed());

    bool lateDone = false;
    // Subscribing to a completed stream stores no entry: the completion callback runs inside
    // Subscribe, and the returned handle is empty and so counts as disposed.
    auto late = subject.Subscribe([&](int) { ADD_FAILURE() << "delivered after completion"; },
                                  [&] { lateDone = true; });
    EXPECT_TRUE(lateDone);
    EXPECT_TRUE(late.IsDisposed());
}

TEST(Subject, CompletingDuringDeliveryStopsThatDelivery) {
    Subject<int> subject;
    std::vector<std::string> seen;
    auto a = subject.Subscribe(
        [&](int v) {
            seen.push_back("a" + std::to_string(v));
            // Completes the stream while 1 is still being delivered. Both completion callbacks run
            // right here and both entries are marked as removed, so when the outer loop resumes it
            // skips b and no "b1" appears.
            subject.OnCompleted();
        },
        [&] { seen.push_back("a done"); });
    auto b = subject.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); },
                               [&] { seen.push_back("b done"); });
    subject.OnNext(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a done", "b done"}));
}

TEST(Subject, SubscriberExceptionReachesThePublisher) {
    Subject<int> subject;
    std::vector<int> seen;
    auto thrower = subject.Subscribe([&](int v) {
        if (v == 1) throw std::runtime_error("bad value");
    });
    Subscription quitter;
    quitter = subject.Subscribe([&](int v) {
        seen.push_back(v);
        quitter.Dispose();
    });
    // The thrower is first in the list, so quitter misses the 1. Unwinding still runs the delivery
    // scope's destructor, which lowers the depth count; left raised, it would keep removed entries
    // from being dropped later.
    EXPECT_THROW(subject.OnNext(1), std::runtime_error);
    // The subject stays usable: the interrupted delivery left no subscriber half-removed.
    subject.OnNext(2);
    // quitter disposed itself on 2, so 3 must not be recorded.
    subject.OnNext(3);
    EXPECT_EQ(seen, (std::vector<int>{2}));
}

TEST(Subject, SubscriberMayDestroyTheSubject) {
    auto subject = std::make_unique<Subject<int>>();
    int second = 0;
    // Destroys the subject in mid-delivery. The running Publish holds its own reference to the
    // subscriber list, so the loop goes on and b still receives 7.
    auto a = subject->Subscribe([&](int) { subject.reset(); });
    auto b = subject->Subscribe([&](int v) { second = v; });
    subject->OnNext(7);
    EXPECT_EQ(subject, nullptr);
    EXPECT_EQ(second, 7);
    // The dispose action holds the list through a weak pointer, which has expired by now.
    a.Dispose();  // its subject is gone; nothing to do
    EXPECT_TRUE(a.IsDisposed());
}

TEST(Subject, UnitStreamTakesCallbacksWithoutArguments) {
    Subject<Unit> clicked;
    int count = 0;
    auto sub = clicked.Subscribe([&] { ++count; });
    // The overload without arguments exists just for Unit and publishes a Unit value, so both
    // calls reach the same callback.
    clicked.OnNext();
    clicked.OnNext(Unit{});
    EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace engine
