/*
 * Follows the count in a SingleThreadRefCounter while SharedReference handles to it are made,
 * moved, disposed and destroyed. The counter starts at 1 for its creator, so a count of 1 here
 * means that no handle holds it. The last test is separate and checks that SingleInstance makes
 * one object even when two threads ask for it.
 */
#include "app/toolkit/SharedReference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "app/toolkit/SingleInstance.h"

namespace Nimbel {
namespace {

struct Bundle {
    std::string name;
};
using BundlePtr = std::shared_ptr<Bundle>;
using Counter = SingleThreadRefCounter<BundlePtr>;

TEST(SharedReferenceTest, HandlesCountAsHoldersUntilDisposed) {
    auto bundle = std::make_shared<Bundle>(Bundle{"icons"});
    auto counter = std::make_shared<Counter>(bundle);
    EXPECT_EQ(counter->RetainCount(), 1);  // the creator's own hold
    EXPECT_EQ(counter->Value(), bundle);

    SharedReference<BundlePtr> first(counter);
    SharedReference<BundlePtr> second(counter);
    // The creator's hold plus one for each handle: 1 + 2 = 3.
    EXPECT_EQ(counter->RetainCount(), 3);
    EXPECT_EQ(first.Value(), bundle);

    first.Dispose();
    first.Dispose();  // a second dispose gives nothing back
    EXPECT_EQ(counter->RetainCount(), 2);
    // The bundle still exists, but the disposed handle no longer reaches it.
    EXPECT_EQ(first.Value(), nullptr);
    EXPECT_TRUE(first.IsDisposed());

    second.Dispose();
    EXPECT_EQ(counter->RetainCount(), 1);
}

TEST(SharedReferenceTest, DestructionReleasesOnlyAnUndisposedHandle) {
    auto counter = std::make_shared<Counter>(std::make_shared<Bundle>());
    {
        SharedReference<BundlePtr> kept(counter);
        SharedReference<BundlePtr> disposed(counter);
        disposed.Dispose();
        // Both handles brought the count to 3 and the disposal took one back, leaving the creator
        // and kept.
        EXPECT_EQ(counter->RetainCount(), 2);
    }
    // Both destructors have run, but only kept still had a hold to give back; a second release by
    // disposed would have left 0.
    EXPECT_EQ(counter->RetainCount(), 1);

    // A moved handle carries the hold: the moved-from one gives nothing back.
    {
        SharedReference<BundlePtr> original(counter);
        SharedReference<BundlePtr> moved(std::move(original));
        // Moving passes the hold on without a Retain, so the count is the creator's 1 plus moved's
        // 1.
        EXPECT_EQ(counter->RetainCount(), 2);
        // The move marked original as disposed, so this returns before it reaches the counter.
        original.Dispose();
        EXPECT_EQ(counter->RetainCount(), 2);
        // The count rises to 3 here, so the 2 after the assignment shows that one hold was
        // released.
        SharedReference<BundlePtr> target(counter);
        target = std::move(moved);  // target's own hold goes back, moved's carries over
        EXPECT_EQ(counter->RetainCount(), 2);
    }
    EXPECT_EQ(counter->RetainCount(), 1);
}

TEST(SharedReferenceTest, AHandleWithoutACounterHoldsNothing) {
    SharedReference<BundlePtr> empty;
    EXPECT_EQ(empty.Value(), nullptr);
    // Having no counter is not the same as being disposed: the flag is set only by disposal or by
    // moving from the handle.
    EXPECT_FALSE(empty.IsDisposed());
    empty.Dispose();
    EXPECT_TRUE(empty.IsDisposed());

    SharedReference<int32_t> none(nullptr);
    EXPECT_EQ(none.Value(), 0);
}

TEST(SharedReferenceTest, CounterCountsWithoutFloorOrAction) {
    Counter empty;
    EXPECT_EQ(empty.RetainCount(), 0);
    EXPECT_EQ(empty.Value(), nullptr);
    empty.Release();
    EXPECT_EQ(empty.RetainCount(), -1);
    empty.Retain();
    empty.Retain();
    EXPECT_EQ(empty.RetainCount(), 1);

    auto replacement = std::make_shared<Bundle>(Bundle{"town"});
    empty.SetValue(replacement);
    EXPECT_EQ(empty.Value()->name, "town");
}

// Counts its constructions in a static, so the test can tell one shared object from several.
struct Tally {
    Tally() { ++constructed; }
    static inline int32_t constructed = 0;
};

TEST(SharedReferenceTest, SingleInstanceIsMadeOnceOnFirstUse) {
    // Relies on nothing in the process having made a Tally earlier, since the count is never
    // reset.
    EXPECT_EQ(Tally::constructed, 0);
    Tally* fromThread = nullptr;
    std::thread other([&] { fromThread = &Common::SingleInstance<Tally>::Instance(); });
    Tally& here = Common::SingleInstance<Tally>::Instance();
    // The join must come before fromThread is read: it makes the other thread's write visible, and
    // without it the read would be a data race.
    other.join();
    EXPECT_EQ(&here, fromThread);
    EXPECT_EQ(&here, &Common::SingleInstance<Tally>::Instance());
    EXPECT_EQ(Tally::constructed, 1);
}

}  // namespace
}  // namespace Nimbel
