/*
 * Checks SpotUtil's answers against small hand-written tables and a spot record built up step by
 * step. The tests replace the tables they need through SetRows, then change the record and ask
 * again, so statement order matters: later expectations rest on spots added earlier. The level-up
 * test needs no record, since its answer depends on the tables and the two levels alone.
 */
#include "puzzle/SpotUtil.h"

#include <gtest/gtest.h>

#include "masterdata/testing/MasterRows.h"
#include "playerdata/puzzle/SpotSave.h"
#include "puzzle/testing/PuzzleTablesFixture.h"

using masterdata::testing::ItemRow;
using masterdata::testing::SpotDropGroupRow;

namespace {

class SpotUtilTest : public puzzle::testing::PuzzleTablesFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so the record starts fresh and spots
    // added in one test do not reach another.
    SpotSave spots;
};

TEST_F(SpotUtilTest, ALocationIsNewOnlyThroughItsOwnNewSpots) {
    SetRows(Tables().Spot, {Spot(1, 10), Spot(2, 10), Spot(3, 20)});
    spots.AddSpot(3);
    EXPECT_FALSE(SpotUtil::HasNewSpotInLocation(spots, 10));  // the new spot is in another location
    EXPECT_FALSE(SpotUtil::HasNewSpotInLocation(spots, 99));  // a location without spot rows
    EXPECT_TRUE(SpotUtil::HasNewSpotInLocation(spots, 20));
    // Adding a spot also marks it new, which turns location 10 new until spot 2 leaves the new
    // list again.
    spots.AddSpot(2);
    EXPECT_TRUE(SpotUtil::HasNewSpotInLocation(spots, 10));
    spots.RemoveFromNewSpotList(2);
    EXPECT_FALSE(SpotUtil::HasNewSpotInLocation(spots, 10));
}

TEST_F(SpotUtilTest, TheDropSpotIsTheFirstReachedStageThatDropsTheItem) {
    SetRows(Tables().SpotDropGroup,
            {SpotDropGroupRow{
                 .id = 1, .drop_group_id = 3, .drop_item_id = 50, .drop_count = 1, .drop_percent = 10},
             SpotDropGroupRow{
                 .id = 2, .drop_group_id = 4, .drop_item_id = 60, .drop_count = 1, .drop_percent = 10}});
    // Both stages drop group 3, stage 1 for spot 10 at level 2 and stage 2 for spot 11 at level 1.
    // A spot just added reaches level 1 only, so stage 2 answers first; once spot 10 has level 2,
    // the earlier stage wins.
    SetRows(Tables().SpotStage, {Stage(1, 10, 2, 3), Stage(2, 11, 1, 3)});
    spots.AddSpot(10);
    spots.AddSpot(11);
    EXPECT_EQ(SpotUtil::GetDropSpotIdByItemId(spots, 50), 11);  // spot 10 is still below level 2
    spots.SetSpotLevel(10, 2);
    EXPECT_EQ(SpotUtil::GetDropSpotIdByItemId(spots, 50), 10);
    EXPECT_EQ(SpotUtil::GetDropSpotIdByItemId(spots, 70), 0);       // no group drops it
    EXPECT_EQ(SpotUtil::GetDropSpotIdByItemId(SpotSave(), 50), 0);  // nothing owned
}

TEST_F(SpotUtilTest, ReleasingASpotOpensItsLocationWhileNoSpotOfItIsOwned) {
    SetRows(Tables().Spot, {Spot(20, 4), Spot(21, 4), Spot(30, 5)});
    EXPECT_EQ(SpotUtil::GetReleasedLocationBySpotId(spots, 20), 4);
    // Owning spot 20 settles the whole of location 4, so spot 21 gives 0 too although it is not
    // owned itself.
    spots.AddSpot(20);
    EXPECT_EQ(SpotUtil::GetReleasedLocationBySpotId(spots, 20), 0);
    EXPECT_EQ(SpotUtil::GetReleasedLocationBySpotId(spots, 21), 0);
    EXPECT_EQ(SpotUtil::GetReleasedLocationBySpotId(spots, 30), 5);
    EXPECT_EQ(SpotUtil::GetReleasedLocationBySpotId(spots, 99), 0);  // no spot row
}

TEST_F(SpotUtilTest, ALevelUpNamesTheFirstItemItsNewGroupAdds) {
    SetRows(Tables().Item, {ItemRow{.id = 7, .item_type = 5, .item_number = 107},
                            ItemRow{.id = 8, .item_type = 5, .item_number = 108}});
    SetRows(Tables().SpotStage,
            {Stage(1, 10, 1, 1), Stage(2, 10, 2, 2), Stage(3, 10, 3, 3), Stage(4, 10, 4, 3)});
    // Group 1 drops 5 and 6; group 2 drops 6, 7, 7 and 8; group 3 only 5 and 6.
    SetRows(Tables().SpotDropGroup,
            {SpotDropGroupRow{
                 .id = 1, .drop_group_id = 1, .drop_item_id = 5, .drop_count = 1, .drop_percent = 10},
             SpotDropGroupRow{
                 .id = 2, .drop_group_id = 1, .drop_item_id = 6, .drop_count = 1, .drop_percent = 10},
             SpotDropGroupRow{
                 .id = 3, .drop_group_id = 2, .drop_item_id = 6, .drop_count = 1, .drop_percent = 10},
             SpotDropGroupRow{
                 .id = 4, .drop_group_id = 2, .drop_item_id = 7, .drop_count = 1, .drop_percent = 10},
             SpotDropGroupRow{
                 .id = 5, .drop_group_id = 2, .drop_item_id = 7, .drop_count = 1, .drop_percent = 10},
             SpotDropGroupRow{
                 .id = 6, .drop_group_id = 2, .drop_item_id = 8, .drop_count = 1, .drop_percent = 10},
             SpotDropGroupRow{
                 .id = 7, .drop_group_id = 3, .drop_item_id = 5, .drop_count = 1, .drop_percent = 10},
             SpotDropGroupRow{
                 .id = 8, .drop_group_id = 3, .drop_item_id = 6, .drop_count = 1, .drop_percent = 10}});

    // Group 1 has 5 and 6, so group 2 passes over 6 and first adds 7. The result carries that
    // item's number 107, not its id, and count 1 although the group lists 7 twice.
    EXPECT_EQ(SpotUtil::GetNewDropItem(10, 1, 2), ItemData(ItemType::Material, 107, 1));
    // Only the two end levels are compared, so items 7 and 8 of level 2 in between do not count.
    EXPECT_EQ(SpotUtil::GetNewDropItem(10, 1, 3), std::nullopt);  // nothing new
    EXPECT_EQ(SpotUtil::GetNewDropItem(10, 3, 4), std::nullopt);  // the same group
    EXPECT_EQ(SpotUtil::GetNewDropItem(10, 4, 5), std::nullopt);  // no stage at level 5
    // An added item without an item row is the empty item.
    SetRows(Tables().Item, {});
    // The optional holds a value here, because an item was added; that sets this case apart from
    // the nullopt ones.
    EXPECT_EQ(SpotUtil::GetNewDropItem(10, 1, 2), ItemData::Empty);
}

}  // namespace
