/*
 * Checks what streams built from other streams deliver, in which order, and when they complete or
 * let go of their sources. Each test pushes values into local Subject or ReactiveProperty objects,
 * records the output in a vector and compares it. Delivery is synchronous, so an expectation can
 * directly follow the push it checks.
 */
#include "engine/rx/Observable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

namespace engine {
namespace {

TEST(Merge, DeliversEverySourceAndCompletesAfterAll) {
    Subject<int> a, b;
    std::vector<std::string> seen;
    auto sub = Merge(a, b).Subscribe([&](int v) { seen.push_back(std::to_string(v)); },
                                     [&] { seen.push_back("done"); });
    a.OnNext(1);
    b.OnNext(2);
    a.OnCompleted();
    b.OnNext(3);
    // One source has completed by now, yet 3 still arrives and no "done" is recorded: the merge
    // must outlast its first finished source.
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));
    b.OnCompleted();
    EXPECT_EQ(seen.back(), "done");
}

TEST(Merge, DisposeLeavesEverySource) {
    Subject<int> a;
    ReactiveProperty<int> b(7);
    std::vector<int> seen;
    auto sub = Merge(a.AsObservable(), b.AsObservable()).Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{7}));  // the property replays through the merge
    sub.Dispose();
    // One Dispose on the merged handle has to release both sources, or they would keep calling
    // into a stream nobody holds.
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
    a.OnNext(1);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(Merge, DroppedHandleKeepsDelivering) {
    Subject<int> a, b;
    std::vector<int> seen;
    {
        (void)Merge(a, b).Subscribe([&](int v) { seen.push_back(v); });
    }
    a.OnNext(1);
    b.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(Observable, SelectAndWhereChain) {
    Subject<int> taps;
    std::vector<std::string> seen;
    auto sub = taps.AsObservable()
                   .Where([](int v) { return v % 2 == 0; })
                   .Select([](int v) { return "x" + std::to_string(v); })
                   .Subscribe([&](const std::string& s) { seen.push_back(s); });
    // 1, 3 and 5 stop at the filter; 2 and 4 pass it and become "x2" and "x4".
    for (int i = 1; i <= 5; ++i) taps.OnNext(i);
    EXPECT_EQ(seen, (std::vector<std::string>{"x2", "x4"}));
    sub.Dispose();
    EXPECT_FALSE(taps.HasObservers());
}

TEST(CombineLatest, WaitsForEverySourceThenFollowsEach) {
    Subject<int> a;
    Subject<std::string> b;
    std::vector<std::string> seen;
    auto sub = CombineLatest([](int n, const std::string& s) { return s + std::to_string(n); }, a, b)
                   .Subscribe([&](const std::string& v) { seen.push_back(v); });
    a.OnNext(1);
    EXPECT_TRUE(seen.empty());
    b.OnNext("p");
    // Each push is paired with the other side's latest value: 2 joins the stored "p" as "p2", then
    // "q" joins the stored 2 as "q2".
    a.OnNext(2);
    b.OnNext("q");
    EXPECT_EQ(seen, (std::vector<std::string>{"p1", "p2", "q2"}));
}

}  // namespace
}  // namespace engine
