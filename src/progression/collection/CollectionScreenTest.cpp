/*
 * Drives the collection book with taps and the back key over the fixture's server and master
 * tables, then checks the model, the grid and the detail panes against each other. Each test
 * prepares the player's records or the catalogues first and opens the book afterwards, so that the
 * opening already sees them. Cells are looked up again by entry index at each use, because the
 * grid is a recycled list and has views only for the rows it shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/grid/GridCell.h"
#include "app/stack/GlobalCanvas.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/progression/AchievementSave.h"
#include "playerdata/progression/CharacterSave.h"
#include "progression/collection/CollectionCell.h"
#include "progression/collection/CollectionPresenter.h"
#include "progression/friendship/CharacterRewardDialog.h"
#include "progression/testing/ProgressionServerFixture.h"

namespace {

using Nimbel::UI::GlobalCanvas;
using playerdata_testing::Master;
using playerdata_testing::Table;

// The collection book as a player uses it, over the stand-in's catalogues: 14 hidden objects, deco 1,
// location skin 1 and resident 1, with a second skin and resident of the test's own.
class CollectionScreenTest : public progression_testing::ProgressionServerFixture {
protected:
    // The base set-up runs first and the two catalogues are replaced after it, so the test's own
    // second skin and second resident are what the book finds.
    void SetUp() override {
        ProgressionServerFixture::SetUp();
        Master().LocationSkin =
            Table<LocationSkinMaster>({LocationSkinMaster(1, 1, 1), LocationSkinMaster(2, 1, 1)});
        Master().Character =
            Table<CharacterMaster>({CharacterMaster(1, 1, 1, 0, 0), CharacterMaster(2, 1, 2, 0, 0)});
    }

    // Lets two frames run and the screen settle before returning, so the callers can read cells
    // and tap them at once.
    CollectionPresenter& Open() {
        auto& book = Stack().Open<CollectionPresenter>(GlobalCanvas::Prefabs().CollectionWindow);
        RunFrames(2);
        Settle();
        return book;
    }
    static const CollectionView::Parts& Book(CollectionPresenter& book) { return book.View()->GetParts(); }
    // The grid's cell showing the entry; null when no row shows it.
    static CollectionCell* Cell(CollectionPresenter& book, int32_t index) {
        // The list holds rows, not entries: with five cells a row, entry 7 is row 1, column 2.
        engine::RecycledList& list = *Book(book).scroller.Get();
        auto* row = dynamic_cast<GridCell*>(list.GetCellViewAtDataIndex(index / CollectionModel::GridCount));
        // Covers both a row without a view and a view of another type, as the cast gives null for
        // either.
        if (!row) return nullptr;
        return dynamic_cast<CollectionCell*>(&(*row)[index % CollectionModel::GridCount]);
    }
    // A failed assertion here leaves only this helper; the calling test goes on to its next line.
    void TapCell(CollectionPresenter& book, int32_t index) {
        CollectionCell* cell = Cell(book, index);
        ASSERT_NE(cell, nullptr);
        _input.Tap(
            engine::testing::InputDriver::ScreenCenterOf(*engine::RectTransform::Of(cell->GetGameObject())));
        RunFrames(1);
    }
    static bool Silhouette(CollectionCell& cell) { return cell.GetParts().image->IsSilhouette(); }
    ::testing::AssertionResult TapTab(CollectionPresenter& book, const std::string& tab) {
        // Builds the button's path under the book's root, such as "Tabs/Deco".
        return Tap(book, std::string(CollectionView::TabsName) + "/" + tab);
    }
    // The flags stand in the order of the tab values: puzzle item, deco, location, character.
    static std::vector<bool> PanesShown(CollectionPresenter& book) {
        const auto& parts = Book(book);
        return {parts.puzzleItem->GetGameObject().ActiveSelf(), parts.deco->GetGameObject().ActiveSelf(),
                parts.location->GetGameObject().ActiveSelf(), parts.character->GetGameObject().ActiveSelf()};
    }
};

// Only item 2 is found, so entry 0 checks the hidden look and entry 1 the revealed one. Fourteen
// items at five a row need three rows, the last with four cells.
TEST_F(CollectionScreenTest, AFreshBookOpensOnTheHiddenObjectsWithTheFirstSelected) {
    User().Achievement->FoundPuzzleItem.IncrementCount(2);
    CollectionPresenter& book = Open();

    // The test adds neither resident itself, yet both have a record once the book is open, the
    // second at level 0.
    EXPECT_TRUE(User().Character->Exist(1));
    EXPECT_TRUE(User().Character->Exist(2));
    EXPECT_EQ(User().Character->GetCharacter(2).FriendshipLevel(), 0);
    EXPECT_EQ(book.Model()->CurrentTab(), CollectionTab::TabType::PuzzleItem);
    EXPECT_EQ(book.Model()->CurrentIndex(), 0);
    EXPECT_EQ(PanesShown(book), (std::vector<bool>{true, false, false, false}));
    EXPECT_FALSE(Book(book).tabGroup->GetButton("PuzzleItem")->Interactable()) << "the selected tab";

    // Five cells a row, 247 square, 10 apart.
    EXPECT_EQ(Book(book).scroller->NumberOfCells(), 3) << "14 items";
    const auto rect = [&](int32_t index) {
        return engine::RectTransform::Of(Cell(book, index)->GetGameObject())->GetRect();
    };
    EXPECT_EQ(rect(0).width, 247);
    EXPECT_EQ(rect(0).height, 247);
    const auto centre = [&](int32_t index) {
        return engine::testing::InputDriver::ScreenCenterOf(
            *engine::RectTransform::Of(Cell(book, index)->GetGameObject()));
    };
    // One cell's width and one gap: 247 + 10 = 257.
    EXPECT_EQ(centre(1).x - centre(0).x, 257);
    EXPECT_EQ(centre(5).x, centre(0).x) << "the sixth starts the next row";
    // The rows touch: they are 247 apart, the height of a cell, with no gap added. The difference
    // is positive because y grows upwards.
    EXPECT_EQ(centre(0).y - centre(5).y, 247);

    // The same pane is refilled on each selection, so this reference also serves the checks after
    // the tap.
    const CollectionPuzzleItem::Parts& pane = Book(book).puzzleItem->GetParts();
    EXPECT_TRUE(Silhouette(*Cell(book, 0)));
    EXPECT_EQ(pane.title->GetText(), "???");
    EXPECT_TRUE(pane.image->IsSilhouette());
    EXPECT_FALSE(Cell(book, 0)->GetParts().markOn->ActiveSelf());
    EXPECT_FALSE(Silhouette(*Cell(book, 1)));
    TapCell(book, 1);
    EXPECT_EQ(book.Model()->CurrentIndex(), 1);
    EXPECT_EQ(pane.title->GetText(), "Item 2");
    EXPECT_FALSE(pane.image->IsSilhouette());

    // The book stays on the stack until its hide has played, so the test waits for the empty stack
    // instead of checking at once.
    PressBack();
    ASSERT_TRUE(RunUntil([&] { return Stack().Count() == 0; }, 120));
}

TEST_F(CollectionScreenTest, EachTabSelectsItsFirstEntryAndShowsItsPane) {
    // The grant is made in the server's ledger; the sync must finish before the book opens for the
    // first skin to count as held.
    Ledger().Grant(userId, static_cast<int32_t>(ItemType::LocationSkin), 1, 1);
    ASSERT_TRUE(Await(User().ManagedItem->Sync()));
    CollectionPresenter& book = Open();
    // Moves the selection off the first entry, so that index 0 after the tab change proves a reset
    // and not a leftover.
    TapCell(book, 3);

    ASSERT_TRUE(TapTab(book, "Deco"));
    EXPECT_EQ(book.Model()->CurrentIndex(), 0);
    EXPECT_EQ(PanesShown(book), (std::vector<bool>{false, true, false, false}));
    const CollectionDeco::Parts& deco = Book(book).deco->GetParts();
    EXPECT_TRUE(Silhouette(*Cell(book, 0))) << "held 0 times";
    EXPECT_EQ(deco.title->GetText(), "Secret decoration");
    EXPECT_EQ(deco.description->GetText(), "You have not got this decoration yet.");
    EXPECT_FALSE(deco.eventButton->GetGameObject().ActiveSelf());

    ASSERT_TRUE(TapTab(book, "Location"));
    const CollectionLocation::Parts& location = Book(book).location->GetParts();
    EXPECT_FALSE(Silhouette(*Cell(book, 0))) << "held";
    EXPECT_TRUE(Silhouette(*Cell(book, 1)));
    // The second skin is tapped before the first, so both titles come from a real change of
    // selection.
    TapCell(book, 1);
    EXPECT_EQ(location.title->GetText(), "location_skin_name_2") << "named, held or not";
    TapCell(book, 0);
    EXPECT_EQ(location.title->GetText(), "Harbour at dusk");
    EXPECT_EQ(location.description->GetText(), "The harbour in evening light.");

    ASSERT_TRUE(TapTab(book, "Character"));
    const CollectionCharacter::Parts& character = Book(book).character->GetParts();
    EXPECT_FALSE(Silhouette(*Cell(book, 0)));
    EXPECT_FALSE(Silhouette(*Cell(book, 1)));
    EXPECT_TRUE(Cell(book, 0)->GetParts().baseCharacter->ActiveSelf());
    EXPECT_EQ(character.title->GetText(), "Marta");
    EXPECT_EQ(character.level->GetText(), "0");
    // At level 0 the pane shows this hint in place of the resident's profile.
    EXPECT_EQ(character.description->GetText(), "Grow your friendship to read this profile.");
}

TEST_F(CollectionScreenTest, AnEmptyCatalogueSelectsNothingAndLeavesThePaneAsItWas) {
    // Emptied before the book opens; the other catalogues keep their rows.
    Master().LocationSkin = Table<LocationSkinMaster>({});
    CollectionPresenter& book = Open();
    int selections = 0;
    // Subscribed after the opening, so the selection of the first hidden object is not counted,
    // only what the tab change causes.
    auto counting = book.Model()->OnSelectCell().Subscribe([&](int32_t) { ++selections; });
    ASSERT_TRUE(TapTab(book, "Location"));
    EXPECT_EQ(book.Model()->CurrentIndex(), -1);
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(Book(book).scroller->NumberOfCells(), 0);
    EXPECT_EQ(Book(book).location->GetParts().title->GetText(), "") << "its template's content";
    // The callback holds a reference to the local counter, so it has to end before the counter
    // does.
    counting.Dispose();
}

TEST_F(CollectionScreenTest, TheInfoButtonOpensTheResidentsFriendshipOnlyOnItsTab) {
    CollectionPresenter& book = Open();
    // Calls the model directly, since the pane with the info button is not shown on this tab.
    book.Model()->ShowCharacterInfo();
    EXPECT_EQ(Top<CollectionPresenter>(), &book) << "not on the hidden objects' tab";

    ASSERT_TRUE(TapTab(book, "Character"));
    // Picks the second resident, so that the id 2 checked below cannot come from a default to the
    // first.
    TapCell(book, 1);
    ASSERT_TRUE(Tap(book, "Panes/Character/Info"));
    auto* dialog = Top<CharacterRewardDialog>();
    ASSERT_NE(dialog, nullptr);
    int32_t shown = 0;
    auto state =
        dialog->Model()->State().Subscribe([&](const CharacterRewardState& s) { shown = s.CharacterId; });
    // Gives the dialog time to publish its state before the id is compared.
    RunFrames(2);
    EXPECT_EQ(shown, 2) << "the selected resident";
    state.Dispose();
}

}  // namespace
