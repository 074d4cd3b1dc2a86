/*
 * Drives SpotSave through its public methods and watches both of its streams. The tests cover
 * ownership and the new mark, play counts with their limits, levels set directly, repeated
 * scenario locations, and what copying or moving a record does to its subscribers. Tests that need
 * the emissions place a Streams object beside the record and compare the ids it gathered.
 */
#include "playerdata/puzzle/SpotSave.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/rx/Subscription.h"

namespace {

// Records every id each stream emits.
struct Streams {
    // The vectors are declared before the subscriptions, so they are already constructed when the
    // callbacks that write to them are registered.
    std::vector<int32_t> added;
    std::vector<int32_t> removed;
    engine::Subscription addSub;
    engine::Subscription removeSub;

    // The callbacks capture this object's address, so a Streams must stay where it was built while
    // it is subscribed.
    explicit Streams(const SpotSave& spot)
        : addSub(spot.OnAddNewSpot().Subscribe([this](int32_t id) { added.push_back(id); })),
          removeSub(spot.OnRemoveNewSpot().Subscribe([this](int32_t id) { removed.push_back(id); })) {}
    // Ends both subscriptions while the vectors still exist, so no later emission can reach a
    // destroyed object.
    ~Streams() {
        addSub.Dispose();
        removeSub.Dispose();
    }
};

TEST(SpotSaveTest, AddingASpotOwnsItAtLevelOneMarkedNewAndTellsOnce) {
    SpotSave spot;
    Streams streams(spot);
    // Three outcomes can be told apart: -1 when the callback never ran, 0 when it ran before the
    // spot was owned, and 7 when it ran afterwards.
    int32_t seenOwned = -1;
    auto check = spot.OnAddNewSpot().Subscribe([&](int32_t id) { seenOwned = spot.HasSpot(id) ? id : 0; });

    spot.AddSpot(7);
    EXPECT_TRUE(spot.HasSpot(7));
    EXPECT_EQ(spot.GetProgress(7), SpotSave::Progress(1, 0));
    EXPECT_TRUE(spot.IsNewSpot(7));
    EXPECT_EQ(spot.ReleasedSpotCount(), 1);
    EXPECT_EQ(seenOwned, 7);  // a subscriber already sees the spot owned

    spot.AddSpot(7);
    EXPECT_EQ(streams.added, std::vector<int32_t>{7});
    EXPECT_EQ(spot.NewSpotList(), std::vector<int32_t>{7});

    spot.RemoveFromNewSpotList(7);
    // The second removal finds nothing listed and must not emit, which is why one 7 is expected
    // below.
    spot.RemoveFromNewSpotList(7);
    EXPECT_EQ(streams.removed, std::vector<int32_t>{7});
    EXPECT_FALSE(spot.IsNewSpot(7));
    EXPECT_TRUE(spot.HasSpot(7));
}

TEST(SpotSaveTest, PlaysCountOnOwnedSpotsAndALevelUpStartsTheCountAgain) {
    SpotSave spot;
    spot.AddSpot(7);
    for (int i = 0; i < 3; ++i) spot.AddPlayCount(7);
    EXPECT_EQ(spot.GetProgress(7).PlayCount, 3);
    spot.SetSpotLevel(7, 2);
    EXPECT_EQ(spot.GetProgress(7), SpotSave::Progress(2, 0));

    // A spot not owned reads as level 1 with no plays, and counting it stores nothing.
    EXPECT_EQ(spot.GetProgress(9), SpotSave::Progress(1, 0));
    // Both calls go through the ownership check in SetPlayCount, so neither the computed 1 nor the
    // 4 is stored.
    spot.AddPlayCount(9);
    spot.SetPlayCount(9, 4);
    EXPECT_FALSE(spot.HasSpot(9));
}

TEST(SpotSaveTest, APlayCountAtEitherEndOfItsRangeCountsWithoutOverflowing) {
    const struct {
        int32_t stored, afterAPlay;
    } cases[] = {
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
        {std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max()},
        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min() + 1},
    };
    // The maximum stays put, one below it reaches it, and the minimum rises by one, so only the
    // upper end is held.
    for (const auto& c : cases) {
        SpotSave spot;
        spot.AddSpot(7);
        spot.SetPlayCount(7, c.stored);
        spot.AddPlayCount(7);
        EXPECT_EQ(spot.GetProgress(7).PlayCount, c.afterAPlay) << c.stored;
    }
}

TEST(SpotSaveTest, SettingALevelOwnsASpotWithoutMarkingItNew) {
    SpotSave spot;
    Streams streams(spot);
    spot.SetSpotLevel(9, 3);
    EXPECT_TRUE(spot.HasSpot(9));
    EXPECT_EQ(spot.GetProgress(9).Level, 3);
    EXPECT_FALSE(spot.IsNewSpot(9));
    EXPECT_TRUE(streams.added.empty());
}

TEST(SpotSaveTest, ScenarioLocationsAreAppendedEvenWhenListed) {
    SpotSave spot;
    EXPECT_TRUE(spot.NeedToDisplayScenario(4));
    spot.AddScenarioDisplayedLocation(4);
    EXPECT_FALSE(spot.NeedToDisplayScenario(4));
    spot.AddScenarioDisplayedLocation(4);
    EXPECT_EQ(spot.ScenarioDisplayedLocationList(), (std::vector<int32_t>{4, 4}));
}

TEST(SpotSaveTest, ACopyHasStreamsOfItsOwn) {
    SpotSave spot;
    Streams streams(spot);
    // The copy gets the data but not the subscribers: adding 3 to it neither reaches the streams
    // nor changes the original.
    SpotSave copy = spot;
    copy.AddSpot(3);
    EXPECT_TRUE(streams.added.empty());
    EXPECT_FALSE(spot.HasSpot(3));

    SpotSave moved = std::move(spot);
    moved.AddSpot(5);
    EXPECT_EQ(streams.added, std::vector<int32_t>{5});  // a move takes the subscribers along
}

}  // namespace
