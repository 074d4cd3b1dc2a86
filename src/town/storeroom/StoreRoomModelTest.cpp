/*
 * Checks the model without a window: each test hands owned and free counts to Start, then reads
 * the lists and the events that come out. Start subscribes before it calls Init, so the tab and
 * the focus published by the opening itself are on record. The records belong to the fixture and
 * keep growing when a test starts a second model, so a test clears them or reads the last entry.
 */
#include "town/storeroom/StoreRoomModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/rx/Subscription.h"
#include "masterdata/LocationMaster.h"
#include "masterdata/LocationSkinMaster.h"
#include "masterdata/SpotMaster.h"
#include "masterdata/testing/MasterRows.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/puzzle/SpotSave.h"
#include "town/testing/TownFixture.h"

namespace {

using Counts = ItemCount::Map;
using Ids = std::vector<std::int32_t>;
using playerdata_testing::Master;
using playerdata_testing::Table;

// The store room's rules on their own. Decos 10, 11 and 12 stand on the ground, 20 on water, 30 on a
// ground of another kind; locations 1 and 2, whose spots are 5 and 6; skins 7 (location 2) and 8
// (location 1).
class StoreRoomModelTest : public town::testing::TownFixture {
protected:
    // The base set-up runs first and the tables are then filled with this test's own rows. Decos
    // 20 and 30 differ, beside their ids, in the second argument: 2 puts a deco on water, 3 on a
    // ground that has no tab.
    void SetUp() override {
        TownFixture::SetUp();
        SetDecoRows({Deco(10, 2, 1), Deco(11, 1, 1), Deco(12, 1, 1), DecoMaster(20, 2, 1, 1, 0),
                     DecoMaster(30, 3, 1, 1, 0)});
        Master().Location = Table<LocationMaster>(
            {masterdata::testing::LocationRow{.id = 1}, masterdata::testing::LocationRow{.id = 2}});
        Master().Spot = Table<SpotMaster>({masterdata::testing::SpotRow{.id = 5, .location_id = 1},
                                           masterdata::testing::SpotRow{.id = 6, .location_id = 2}});
        // Skin id first, then its location. The order is crossed, 7 with location 2 and 8 with
        // location 1, so a mix-up of skin and location ids would fail a check.
        Master().LocationSkin =
            Table<LocationSkinMaster>({LocationSkinMaster(7, 2, 0), LocationSkinMaster(8, 1, 0)});
    }

    // The counts have to be in place before Init, which builds the lists from them. A second call
    // replaces the model, so a reference taken from the first one is dead, while tabs, selected
    // and placed keep their entries.
    StoreRoomModel& Start(Counts all, Counts available) {
        model = std::make_unique<StoreRoomModel>();
        model->AllDeco = std::move(all);
        model->AvailableDeco = std::move(available);
        watching.push_back(model->OnChangeTab().Subscribe(
            [this](const StoreRoomModel::TabData& tab) { tabs.push_back(tab); }));
        watching.push_back(
            model->OnSelectCell().Subscribe([this](const std::optional<StoreRoomModel::StoreRoomData>& cell) {
                // Zero records that nothing is in focus; no deco row here has that id.
                selected.push_back(cell && cell->Master ? cell->Master->id : 0);
            }));
        watching.push_back(
            model->OnStartPlace().Subscribe([this](std::int32_t id) { placed.push_back(id); }));
        model->Init();
        return *model;
    }
    static Ids IdsOf(const std::vector<StoreRoomModel::StoreRoomData>& cells) {
        Ids ids;
        for (const auto& cell : cells) ids.push_back(cell.Master->id);
        return ids;
    }

    std::unique_ptr<StoreRoomModel> model;
    std::vector<StoreRoomModel::TabData> tabs;
    Ids selected, placed;
    // Declared last and so destroyed first: the subscriptions go while the model and the vectors
    // their callbacks write to are still alive.
    std::vector<engine::Subscription> watching;
};

// A deco is listed only while its free count is above zero, but Exist follows the owned count. The
// two differ when everything is placed: 2 owned and 0 free gives an empty Field list with Exist
// true.
TEST_F(StoreRoomModelTest, DecosWithStockAreListedByGroundInTableOrder) {
    struct Case {
        const char* name;
        Counts all;
        Counts available;
        Ids field;
        Ids water;
        bool fieldExists;
        bool waterExists;
    };
    // The first case gives its counts as 12, 20, 10 and expects 10 before 12, so the order comes
    // from the deco table and not from the counts.
    const Case cases[] = {
        {"table order, water apart",
         {{12, 1}, {20, 2}, {10, 3}},
         {{12, 1}, {20, 2}, {10, 3}},
         {10, 12},
         {20},
         true,
         true},
        {"both copies placed, the only ground deco", {{10, 2}}, {{10, 0}}, {}, {}, true, false},
        {"owned, absent from the free counts", {{11, 1}}, {}, {}, {}, true, false},
        {"another ground: no tab, not counted", {{30, 4}}, {{30, 4}}, {}, {}, false, false},
        {"none owned", {}, {}, {}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the check below for exactly one tab change per opening would also count
        // those of the earlier cases.
        tabs.clear();
        Start(c.all, c.available);
        EXPECT_EQ(IdsOf(model->FieldDecoList()), c.field);
        EXPECT_EQ(IdsOf(model->WaterDecoList()), c.water);
        ASSERT_EQ(tabs.size(), 1u);
        EXPECT_EQ(tabs[0].TabName, "Field");
        EXPECT_EQ(tabs[0].TabType, StoreRoomTabType::Field);
        EXPECT_EQ(tabs[0].IsEmpty, c.field.empty());
        EXPECT_EQ(tabs[0].Exist, c.fieldExists);
        // This adds a second entry to tabs, hence the checks on the last one.
        model->ChangeTab("Water");
        EXPECT_EQ(tabs.back().IsEmpty, c.water.empty());
        EXPECT_EQ(tabs.back().Exist, c.waterExists);
    }
    // With 3 owned and 2 free, the cell carries both numbers, so neither can stand in for the
    // other.
    Start({{10, 3}}, {{10, 2}});
    EXPECT_EQ(model->FieldDecoList()[0].TotalCount, 3);
    EXPECT_EQ(model->FieldDecoList()[0].Stock, 2);
    // Five a row.
    EXPECT_EQ(model->Grid.GridCount, 5);
    EXPECT_EQ(model->Grid.CellSize, (engine::Vector2{247, 247}));
}

// Spot 6 lies in location 2, so that location alone is held and gives the default cell. Skin 8 has
// a count of 1 and is listed although its location 1 is not held; skin 7 has a count of 0 and is
// left out.
TEST_F(StoreRoomModelTest, TheLocationTabListsHeldLocationsThenOwnedSkins) {
    User().Spot->AddSpot(6);
    User().ManagedItem->LocationSkin.AddCount(8, 1);
    User().ManagedItem->LocationSkin.AddCount(7, 0);
    Start({}, {});
    model->ChangeTab("Location");
    const auto& cells = model->LocationList();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(cells[0].IsDefault);
    EXPECT_EQ(cells[0].LocationId, 2);
    EXPECT_FALSE(cells[1].IsDefault);
    EXPECT_EQ(cells[1].SkinId(), 8);
    EXPECT_EQ(cells[1].LocationId, 1);
    EXPECT_FALSE(cells[0].IsSelected || cells[1].IsSelected) << "the store room marks no current look";
    EXPECT_FALSE(tabs.back().IsEmpty);
    EXPECT_FALSE(tabs.back().Exist) << "never for Location";
}

// Follows one model through focus, tab changes and placing, with placed showing after each step
// whether a request went out.
TEST_F(StoreRoomModelTest, TabNamesFocusAndPlacing) {
    Start({{10, 1}, {11, 1}, {20, 1}}, {{10, 1}, {11, 1}, {20, 1}});
    EXPECT_EQ(selected, Ids{10}) << "the first cell is in focus";
    // The Field list is 10, 11, so index 1 is deco 11.
    model->SelectCell(1);
    model->StartPlace();
    EXPECT_EQ(placed, Ids{11});

    // An unknown name keeps the tab, is published as given, and the first cell takes the focus.
    model->ChangeTab("Water");
    // Water holds deco 20 alone, so the refocus on the first cell publishes 20 again.
    model->ChangeTab("Roof");
    EXPECT_EQ(model->CurrentType(), StoreRoomTabType::Water);
    EXPECT_EQ(tabs.back().TabName, "Roof");
    EXPECT_EQ(tabs.back().TabType, StoreRoomTabType::Water);
    EXPECT_EQ(model->SelectIndex(), 0);
    EXPECT_EQ(selected.back(), 20);

    // Past the end: nothing in focus, nothing to place.
    model->SelectCell(4);
    EXPECT_EQ(selected.back(), 0);
    model->StartPlace();
    // A location is never a deco to place, so placed still holds only the 11 from the Field tab.
    model->ChangeTab("Location");
    model->StartPlace();
    EXPECT_EQ(placed, Ids{11});

    placed.clear();
    // Owned but not free: the Field list is empty, and the opening focus on index 0 finds no cell.
    Start({{10, 1}}, {{10, 0}});
    model->StartPlace();
    EXPECT_TRUE(placed.empty()) << "an empty list places nothing";
}

}  // namespace
