/*
 * Checks that properties replay their current value on subscription, skip equal values, and behave
 * predictably when subscribers set or cancel during a delivery. The later tests build read-only
 * properties over mapped, combined and plain streams and check when they start and stop following.
 * The replay is recorded too, so expected sequences usually begin with the value held at
 * subscription.
 */
#include "engine/rx/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/ReadOnlyReactiveProperty.h"
#include "engine/rx/Subject.h"

namespace engine {
namespace {

TEST(ReactiveProperty, ReplaysCurrentValueThenPublishesChanges) {
    ReactiveProperty<int> coins(10);
    std::vector<int> a, b;
    auto subA = coins.Subscribe([&](int v) { a.push_back(v); });
    coins.SetValue(20);
    // Joins when the value is already 20, so its record starts there and lacks the 10.
    auto subB = coins.Subscribe([&](int v) { b.push_back(v); });
    coins.SetValue(30);
    EXPECT_EQ(a, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(b, (std::vector<int>{20, 30}));
    EXPECT_EQ(coins.Value(), 30);
}

TEST(ReactiveProperty, EqualValueIsNotPublished) {
    ReactiveProperty<std::string> name("kai");
    std::vector<std::string> seen;
    auto sub = name.Subscribe([&](const std::string& v) { seen.push_back(v); });
    name.SetValue("kai");
    name.SetValue("mio");
    name.SetValue("mio");
    // The comparison is with the current value alone, now "mio", so returning to the earlier "kai"
    // is a change and is published.
    name.SetValue("kai");
    EXPECT_EQ(seen, (std::vector<std::string>{"kai", "mio", "kai"}));
}

TEST(ReactiveProperty, TypeWithoutEqualityPublishesEverySet) {
    struct Opaque {
        int n = 0;
    };
    // The struct has no ==, so Set compiles without its equality check and both identical sets are
    // published. The leading 0 is the replay of the default-constructed value.
    ReactiveProperty<Opaque> value;
    std::vector<int> seen;
    auto sub = value.Subscribe([&](const Opaque& v) { seen.push_back(v.n); });
    value.SetValue(Opaque{1});
    value.SetValue(Opaque{1});
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1}));
}

TEST(ReactiveProperty, SetDuringDeliveryGivesEachDeliveryItsOwnValue) {
    ReactiveProperty<int> level(0);
    std::vector<std::string> seen;
    auto clamp = level.Subscribe([&](int v) {
        seen.push_back("clamp" + std::to_string(v));
        if (v > 5) level.SetValue(5);
    });
    auto view = level.Subscribe([&](int v) { seen.push_back("view" + std::to_string(v)); });
    // Drops the two replays of 0 so that the record holds just the nested deliveries.
    seen.clear();
    // Setting 9 calls clamp, which sets 5 from inside that delivery. The inner delivery runs to
    // its end (clamp5, view5) before the outer one resumes with its own copy, view9. The last
    // value view receives is therefore 9, while the property holds 5.
    level.SetValue(9);
    EXPECT_EQ(seen, (std::vector<std::string>{"clamp9", "clamp5", "view5", "view9"}));
    EXPECT_EQ(level.Value(), 5);
}

TEST(ReactiveProperty, SubscriberCancellingItsOwnTokenEndsDuringDelivery) {
    ReactiveProperty<int> value(3);
    CancellationSource owner;
    std::vector<int> seen, other;
    value
        .Subscribe([&](int v) {
            seen.push_back(v);
            // Cancelling disposes the subscription while its callback is running. The entry is
            // just marked as removed and dropped after the delivery, so the callback object stays
            // alive and the next subscriber still gets 4.
            if (v == 4) owner.Cancel();
        })
        .AddTo(owner.Token());
    auto next = value.Subscribe([&](int v) { other.push_back(v); });
    value.SetValue(4);
    value.SetValue(5);
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
    EXPECT_EQ(other, (std::vector<int>{3, 4, 5}));
}

TEST(ReadOnlyReactiveProperty, FollowsAMappedSource) {
    ReactiveProperty<int> hp(40);
    // The source replays 40 through the mapping inside the constructor, so the default false is
    // already replaced by true when Value is first read.
    ReadOnlyReactiveProperty<bool> low(hp.AsObservable().Select([](int v) { return v < 50; }));
    EXPECT_TRUE(low.Value());
    std::vector<bool> seen;
    auto sub = low.Subscribe([&](bool v) { seen.push_back(v); });
    hp.SetValue(45);  // still low: not republished
    hp.SetValue(80);
    // Both 80 and 90 map to false, so the second adds nothing; the comparison is made on the
    // mapped value, not on hp.
    hp.SetValue(90);
    hp.SetValue(10);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST(ReadOnlyReactiveProperty, CombinesSeveralSources) {
    ReactiveProperty<int> coins(5);
    ReactiveProperty<int> price(8);
    ReadOnlyReactiveProperty<bool> affordable(
        CombineLatest([](int have, int cost) { return have >= cost; }, coins, price));
    EXPECT_FALSE(affordable.Value());
    // 8 >= 8 turns the result true; raising the price to 9 turns it back, so a change on either
    // side recomputes it.
    coins.SetValue(8);
    EXPECT_TRUE(affordable.Value());
    price.SetValue(9);
    EXPECT_FALSE(affordable.Value());
}

TEST(ReadOnlyReactiveProperty, FromASubjectStartsAtItsInitialValue) {
    Subject<int> score;
    // A Subject has nothing to replay, so the given -1 stands until the first OnNext.
    ReadOnlyReactiveProperty<int> latest(score, -1);
    EXPECT_EQ(latest.Value(), -1);
    score.OnNext(12);
    EXPECT_EQ(latest.Value(), 12);
}

TEST(ReadOnlyReactiveProperty, StopsFollowingWhenDestroyed) {
    ReactiveProperty<int> source(1);
    int calls = 0;
    {
        ReadOnlyReactiveProperty<int> doubled(source.AsObservable().Select([](int v) { return 2 * v; }));
        auto sub = doubled.Subscribe([&](int) { ++calls; });
        EXPECT_TRUE(source.HasObservers());
    }
    // The destructor disposes the link to the source; without that, the source would keep an
    // observer whose target is gone.
    EXPECT_FALSE(source.HasObservers());
    source.SetValue(2);
    // The single call is the replay of 2 at subscription; the later set does not reach it.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
