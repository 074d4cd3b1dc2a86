/*
 * Drives the skin picker through its real window, with taps and the back key, and checks what the
 * player sees beside what the model holds. Open shows the window, waits for its animations and
 * records announced changes; the static helpers reach into the grid and the detail panel. Own has
 * to run before Open, because the model lists owned skins once, when it starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/grid/GridCell.h"
#include "app/stack/GlobalCanvas.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/rx/Subscription.h"
#include "masterdata/LocationSkinMaster.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserSave.h"
#include "town/skin/LocationSkinCell.h"
#include "town/skin/LocationSkinPresenter.h"
#include "town/testing/TownObjectsFixture.h"

namespace {

using Nimbel::UI::GlobalCanvas;

// The skin picker as a player uses it. Location 1 has skins 4 and 6, location 2 skin 5; the player owns
// the skins a test names.
class LocationSkinTest : public town::testing::TownObjectsFixture {
protected:
    // The base fixture is set up first, then the skin table is filled. The first two arguments are
    // the skin's id and its location, so skin 5 belongs to location 2.
    void SetUp() override {
        TownObjectsFixture::SetUp();
        playerdata_testing::Master().LocationSkin = Rows<LocationSkinMaster>(
            {LocationSkinMaster(4, 1, 0), LocationSkinMaster(5, 2, 0), LocationSkinMaster(6, 1, 0)});
    }
    static void Own(std::vector<std::int32_t> skins) {
        for (std::int32_t skin : skins) User().ManagedItem->LocationSkin.AddCount(skin, 1);
    }
    LocationSkinPresenter& Open(std::int32_t locationId, std::int32_t skinId) {
        auto& window = Stack().Open<LocationSkinPresenter>(
            GlobalCanvas::Prefabs().LocationSkinWindow,
            [&](LocationSkinPresenter& opened) { opened.Show(locationId, skinId); });
        // Changes are recorded only from here on, after the opening has finished.
        EXPECT_TRUE(FinishAnimations());
        watching.push_back(window.OnChangeSkin().Subscribe(
            [this](const LocationSkinCellData& data) { changes.push_back(data.SkinId()); }));
        return window;
    }
    // The list holds rows and each row holds the cells, so an index is split in two: index 4 is
    // row 1, column 1. Gives null when the row or the cell is not of the expected type.
    static LocationSkinCell* Cell(LocationSkinPresenter& window, std::int32_t index) {
        GridCell* row = dynamic_cast<GridCell*>(
            window.View()->GetParts().scroller->GetCellViewAtDataIndex(index / LocationSkinModel::Columns));
        return row ? dynamic_cast<LocationSkinCell*>(&(*row)[index % LocationSkinModel::Columns]) : nullptr;
    }
    // Which choices show as the current look.
    static std::vector<bool> Marked(LocationSkinPresenter& window) {
        // Every choice needs a built cell here; the tests stay within one row of three.
        std::vector<bool> marked;
        for (std::int32_t i = 0; i < window.Model()->NumberOfData(); ++i)
            marked.push_back(Cell(window, i)->GetParts().selectMark->ActiveSelf());
        return marked;
    }
    static const LocationSkinContentView::Parts& Content(LocationSkinPresenter& window) {
        return window.View()->GetParts().contentView->GetParts();
    }

    // Skin ids in the order they were announced, 0 standing for the default look.
    std::vector<std::int32_t> changes;
    std::vector<engine::Subscription> watching;
};

TEST_F(LocationSkinTest, WithoutOwnedSkinsTheDefaultLookIsTheOnlyChoiceAndCurrent) {
    Own({5});  // another location's
    LocationSkinPresenter& window = Open(1, 0);
    // Skin 5 is owned but filtered out by its location, which leaves the default alone.
    EXPECT_EQ(window.Model()->NumberOfData(), 1);
    EXPECT_EQ(Marked(window), std::vector<bool>{true});
    // The default look takes its texts from the location, not from a skin.
    EXPECT_EQ(Content(window).title->GetText(), "location_name_1");
    EXPECT_EQ(Content(window).description->GetText(), "location_desc_1");
    EXPECT_FALSE(Content(window).button->GetGameObject().ActiveSelf())
        << "the focused look is the current one";
    EXPECT_TRUE(Content(window).selected->ActiveSelf());
    const GridCellIndex& grid = window.Model()->Grid;
    EXPECT_EQ(grid.GridCount, 3);
    EXPECT_EQ(grid.CellSize, (engine::Vector2{247, 247}));
}

TEST_F(LocationSkinTest, ChangingMarksOnlyTheFocusedLookAndSavesNothing) {
    Own({4, 6});
    LocationSkinPresenter& window = Open(1, 6);
    // The choices are the default, skin 4 and skin 6, so current skin 6 marks index 2 while the
    // focus starts at index 0.
    EXPECT_EQ(Marked(window), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Content(window).button->GetGameObject().ActiveSelf()) << "the default is in focus";

    // A tap at the cell's centre lands on its pictures, so this also checks that they let it
    // through to the tap area.
    _input.Tap(engine::testing::InputDriver::ScreenCenterOf(
        *engine::RectTransform::Of(Cell(window, 1)->GetGameObject())));
    RunFrames(1);
    // The tap moves the focus only; the current skin is still 6 until the button is pressed.
    EXPECT_EQ(window.Model()->CurrentIndex(), 1);
    EXPECT_EQ(Content(window).title->GetText(), "location_skin_name_4");
    EXPECT_EQ(Content(window).description->GetText(), "location_skin_desc_4");
    ASSERT_TRUE(Content(window).button->GetGameObject().ActiveSelf());
    ASSERT_TRUE(Tap(*Content(window).button));
    RunFrames(1);
    EXPECT_EQ(changes, std::vector<std::int32_t>{4});
    EXPECT_EQ(window.Model()->CurrentSkinId, 4);
    // The mark has moved from index 2 to index 1, which needs the grid to be drawn again after the
    // change.
    EXPECT_EQ(Marked(window), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(Content(window).button->GetGameObject().ActiveSelf());
    // The picker announces the change and leaves saving to whoever opened it.
    EXPECT_FALSE(UserSave::Exist());

    // The back key starts the hide, and the window leaves the stack only when that has played,
    // hence the bounded wait.
    PressBack();
    EXPECT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
}

}  // namespace
