/*
 * Checks the rows the quest model builds when the list is reloaded directly, with no window open.
 * Small quest and spot tables are installed, the player's rubies and cleared quests are set, and
 * the rows and published flags are compared; a second reload after clearing the quests gives the
 * empty case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "masterdata/testing/MasterRows.h"
#include "playerdata/StaminaSave.h"
#include "playerdata/progression/QuestSave.h"
#include "progression/quest/QuestModel.h"
#include "progression/testing/ProgressionServerFixture.h"

namespace {

using masterdata::testing::SpotRow;
using playerdata_testing::Master;
using playerdata_testing::Table;

class QuestModelTest : public progression_testing::ProgressionServerFixture {};

// The rows are built without frames from the quest table and what the player holds.
TEST_F(QuestModelTest, RowsPairRequestsWithAmountsAndCountEachKindFromItsOwnStore) {
    Master().Quest = Table<QuestMaster>({
        QuestMaster(1, 5, 0, {101, 201, 301}, {30, 2}, 0, 0, 3, 0),  // ruby, heart; the rope has no amount
        QuestMaster(2, 6, 0, {999}, {1}, 601, 4, 0, 0),              // an item the table lacks
        QuestMaster(3, 7, 2, {301}, {1}, 101, 1, 0, 0),              // a group no completed quest opened
    });
    Master().Spot = Table<SpotMaster>({SpotRow{.id = 3, .resource_id = 44}});
    // 25 rubies against the 30 asked leave the first item short, while the 5 hearts already cover
    // the 2 of the second.
    User().Ruby.SetRuby(25);
    User().Quest->UpdateClearedQuest({});
    QuestModel model;
    std::vector<bool> published;
    auto subscription = model.OnReloadData().Subscribe([&](bool hasQuest) { published.push_back(hasQuest); });
    model.ReloadData();

    const std::vector<QuestCellData>& rows = model.CellData();
    // Quest 3 is left out because its group is still closed.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(published, std::vector<bool>{true});
    const QuestCellData& spot = rows[0];
    EXPECT_EQ(spot.IconId, 5);
    EXPECT_EQ(spot.RewardItem, ItemData::Empty);
    EXPECT_EQ(spot.SpotResourceId, 44);
    ASSERT_EQ(spot.RequiredItemList.size(), 2u);
    EXPECT_EQ(spot.RequiredItemList[0].RequiredItemData, ItemData(ItemType::Ruby, 1, 30));
    EXPECT_EQ(spot.RequiredItemList[0].CurrentCount, 25);
    EXPECT_FALSE(spot.RequiredItemList[0].HasEnoughItem());
    EXPECT_EQ(spot.RequiredItemList[1].ItemId, 201);
    EXPECT_EQ(spot.RequiredItemList[1].CurrentCount, 5) << "the heart record's hearts";
    EXPECT_TRUE(spot.RequiredItemList[1].HasEnoughItem());

    const QuestCellData& item = rows[1];
    // Item 601 with an amount of 4 becomes deco 1, count 4.
    EXPECT_EQ(item.RewardItem, ItemData(ItemType::Deco, 1, 4));
    EXPECT_EQ(item.SpotResourceId, 0);
    ASSERT_EQ(item.RequiredItemList.size(), 1u);
    EXPECT_EQ(item.RequiredItemList[0].RequiredItemData, ItemData::Empty) << "no row: the empty item";

    // With quests 1 and 2 cleared and quest 3 still closed, no row is left, and the reload
    // publishes false.
    User().Quest->UpdateClearedQuest({1, 2});
    model.ReloadData();
    EXPECT_TRUE(model.CellData().empty());
    EXPECT_EQ(published, (std::vector<bool>{true, false}));
    subscription.Dispose();
}

}  // namespace
