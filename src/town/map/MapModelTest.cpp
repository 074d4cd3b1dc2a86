/*
 * Drives one model through its public calls and checks the layout, the counts and the order of the
 * events it publishes. A tap picks up a deco or moves the one in hand, PlaceDeco or StoreDeco
 * commits the change, and FinishMove drops it. Events are compared as short text lines, where a
 * trailing m marks a mirrored deco. Taking the events empties the log, so a comparison covers what
 * happened since the last one, and a test takes the earlier events away before it checks a step.
 */
#include "town/map/MapModel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "town/testing/MapModelEvents.h"
#include "town/testing/TownFixture.h"

namespace {

using Counts = MapModel::DecoCounts;
using Lines = std::vector<std::string>;
using Mode = MapModel::EditMode;

DecoData D(std::int32_t id, TileCoordinate tile, bool flipped = false) {
    return DecoData(id, tile, flipped);
}

// The model's rules on their own, without frames: decos 1 (1 x 1), 2 (2 x 2), 3 (3 x 1), 5 (1 x 1) and 13
// (1 x 3); deco ids without a row stand in for decos the master data no longer knows.
class MapModelTest : public town::testing::TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        SetDecoRows({Deco(1, 1, 1), Deco(2, 2, 2), Deco(3, 3, 1), Deco(5, 1, 1), Deco(13, 1, 3)});
        events.Watch(model);
    }

    // Edit mode open over the 10 x 10 area from (0, 0), as the map presenter opens it.
    void Edit(std::vector<DecoData> decos, Counts owned = {}) {
        MapEditData layout;
        layout.placedDecoList = std::move(decos);
        // The area is set before the layout is loaded, and the counts are worked out last because
        // they subtract the decos already placed.
        model.SetMapArea(MapAreaData(1, TileBounds{{0, 0}, 10, 10}));
        model.InitMap(layout);
        model.IsActive = true;
        model.UpdateAllDeco(owned);
        events.Take();
    }
    const std::vector<DecoData>& Placed() const { return model.EditingData().placedDecoList; }

    MapModel model;
    town::testing::MapModelEvents events;
};

TEST_F(MapModelTest, LoadingPublishesTheLayoutAndKeepsTwoCopiesOfIt) {
    MapModel* initialised = nullptr;
    bool completed = false;
    model.OnInit().Subscribe([&](MapModel* m) { initialised = m; }, [&] { completed = true; });
    model.Init();
    EXPECT_EQ(initialised, &model);
    EXPECT_TRUE(completed);

    MapEditData layout;
    layout.placedDecoList = {D(1, {0, 0}), D(2, {3, 3}, true)};
    layout.SetLocationSkin(7, 3);
    layout.SetLocationSkin(8, 0);
    model.SetMapArea(MapAreaData(4, TileBounds{{0, 0}, 10, 10}));
    model.InitMap(layout);
    // The area comes first, then the decos in list order, then the skins; skin 0 is published as
    // well.
    EXPECT_EQ(events.Take(),
              (Lines{"area-set 4", "place 1@(0,0)", "place 2@(3,3)m", "skin 7:3", "skin 8:0"}));

    model.IsActive = true;
    model.PointerUpMap({0, 0});
    model.PointerUpMap({5, 5});
    model.PlaceDeco();
    // The fixed move shows up in the edited layout only. The restore copy and the caller's layout
    // still hold (0, 0), so loading shares no list between them.
    EXPECT_EQ(Placed()[0].Coordinate, (TileCoordinate{5, 5}));
    EXPECT_EQ(model.RestoreData().placedDecoList[0].Coordinate, (TileCoordinate{0, 0}));
    EXPECT_EQ(layout.placedDecoList[0].Coordinate, (TileCoordinate{0, 0}));
}

TEST_F(MapModelTest, RestrictedCoordKeepsTheFootprintInsideTheArea) {
    // The highest origin is the area's origin plus its size minus the footprint, so 10 - 3 = 7 in
    // the first row; mirroring swaps width and height and puts the same limit on y. In the area
    // narrower than the deco that limit is 0 + 2 - 3 = -1: asked for -5 the minimum wins with 0,
    // asked for 1 the maximum wins with -1.
    const struct {
        const char* name;
        TileBounds area;
        std::int32_t id;
        bool flipped;
        TileCoordinate desired;
        TileCoordinate expected;
    } cases[] = {
        {"3 by 1 past the right edge", {{0, 0}, 10, 10}, 3, false, {12, 2}, {7, 2}},
        {"mirrored to 1 by 3, past the top edge", {{0, 0}, 10, 10}, 3, true, {7, 9}, {7, 7}},
        {"below both minimums", {{0, 0}, 10, 10}, 3, false, {-4, -1}, {0, 0}},
        {"inside", {{0, 0}, 10, 10}, 2, false, {8, 8}, {8, 8}},
        {"an area away from the origin", {{-3, -2}, 6, 4}, 2, false, {5, -9}, {1, -2}},
        {"an area narrower than the deco, asked below it", {{0, 0}, 2, 10}, 3, false, {-5, 0}, {0, 0}},
        {"an area narrower than the deco, asked inside it", {{0, 0}, 2, 10}, 3, false, {1, 0}, {-1, 0}},
    };
    for (const auto& c : cases) {
        model.SetMapArea(MapAreaData(1, c.area));
        EXPECT_EQ(model.RestrictedCoord(c.id, c.flipped, c.desired), c.expected) << c.name;
    }

    // Dragged right from x 5 a 3 by 1 deco stops at 7; mirrored there it is held by the top edge instead.
    Edit({}, {{3, 1}});
    model.BeginPlaceDeco(3);
    for (std::int32_t x = 5; x <= 10; ++x) model.PointerUpMap({x, 0});
    model.FlipDeco();
    model.PointerUpMap({7, 9});
    // Six drags, one mirroring and one last tap give eight moves: a position held by the edge is
    // published again, and y 9 is cut to 10 - 3 = 7.
    Lines moves;
    for (const std::string& line : events.Take())
        if (line.starts_with("move")) moves.push_back(line);
    EXPECT_EQ(moves, (Lines{"move (5,0)", "move (6,0)", "move (7,0)", "move (7,0)", "move (7,0)",
                            "move (7,0)", "move (7,0)", "move (7,7)"}));
}

TEST_F(MapModelTest, APlacedDecoIsFoundOnEveryTileOfItsFootprint) {
    // Mirrored, the 1 x 3 deco 13 covers (4, 4) to (6, 4), so (4, 5) and (4, 6), which it would
    // cover unmirrored, stay free.
    Edit({D(13, {4, 4}, true), D(2, {0, 0}), D(1, {1, 1})});
    const struct {
        TileCoordinate tile;
        const DecoData* found;
    } cases[] = {
        {{4, 4}, &Placed()[0]}, {{5, 4}, &Placed()[0]}, {{6, 4}, &Placed()[0]}, {{7, 4}, nullptr},
        {{3, 4}, nullptr},      {{4, 5}, nullptr},      {{4, 6}, nullptr},      {{0, 0}, &Placed()[1]},
        {{1, 1}, &Placed()[1]},  // deco 1 stands under the earlier deco 2
    };
    for (const auto& c : cases)
        EXPECT_EQ(model.GetPlacedTileObject(c.tile), c.found) << town::testing::Describe(c.tile);

    model.IsActive = false;
    model.PointerUpMap({6, 4});
    EXPECT_EQ(model.Mode(), Mode::None);
    model.IsActive = true;
    model.PointerUpMap({4, 6});
    EXPECT_EQ(model.Mode(), Mode::None);
    EXPECT_TRUE(events.Take().empty());

    // A tap on the far end of the footprint picks the deco up, and the move starts at its origin
    // (4, 4), not at the tapped tile.
    model.PointerUpMap({6, 4});
    EXPECT_EQ(model.Mode(), Mode::MoveDeco);
    EXPECT_EQ(model.MoveOriginDecoData(), &Placed()[0]);
    EXPECT_EQ(events.Take(), (Lines{"begin-move 13@(4,4)m", "move (4,4)", "free true"}));
}

TEST_F(MapModelTest, OnlyOtherDecosTakeTheMovingDecosTiles) {
    Edit({D(2, {2, 2}), D(1, {5, 2})});
    model.PointerUpMap({2, 2});
    model.PointerUpMap({3, 2});  // one tile right, onto its own former tiles
    EXPECT_EQ(events.Take().back(), "free true");
    model.PlaceDeco();
    EXPECT_EQ(Placed()[0].Coordinate, (TileCoordinate{3, 2}));
    EXPECT_EQ(model.Mode(), Mode::None);

    model.PointerUpMap({3, 2});
    model.PointerUpMap({4, 2});  // onto deco 1 at (5, 2)
    EXPECT_EQ(events.Take().back(), "free false");
    // A refused placement publishes nothing and keeps the move going, so another tile can be
    // tried; the layout still has (3, 2).
    model.PlaceDeco();
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(model.Mode(), Mode::MoveDeco);
    EXPECT_EQ(Placed()[0].Coordinate, (TileCoordinate{3, 2}));
    model.FinishMove();

    // Two decos sharing tile (1, 1): the shared tile is the earlier one's while it moves, never the later's.
    Edit({D(2, {0, 0}), D(2, {1, 1})});
    model.PointerUpMap({0, 0});
    EXPECT_EQ(events.Take().back(), "free true");
    model.PointerUpMap({1, 0});  // (2, 1) is the later deco's alone
    EXPECT_EQ(events.Take().back(), "free false");
    model.FinishMove();
    // Even where it already stands the later deco is blocked, because tile (1, 1) belongs to the
    // earlier one.
    model.PointerUpMap({2, 2});
    EXPECT_EQ(model.MoveOriginDecoData(), &Placed()[1]);
    EXPECT_EQ(events.Take().back(), "free false");
}

TEST_F(MapModelTest, MirroringPublishesFlipMoveAndFreedomInThatOrder) {
    Edit({D(3, {7, 0})});
    model.PointerUpMap({7, 0});
    events.Take();
    model.FlipDeco();
    EXPECT_EQ(events.Take(), (Lines{"flip true", "move (7,0)", "free true"}));
    model.PointerUpMap({8, 9});  // the mirroring stays
    // Now 1 x 3, the deco fits at x 8, while y 9 is held at 10 - 3 = 7.
    EXPECT_EQ(events.Take(), (Lines{"move (8,7)", "free true"}));
    model.FlipDeco();  // 3 wide again: it no longer fits at x 8
    EXPECT_EQ(events.Take(), (Lines{"flip false", "move (7,7)", "free true"}));

    model.FinishMove();
    events.Take();
    model.FlipDeco();
    EXPECT_TRUE(events.Take().empty());
    EXPECT_FALSE(model.MapChanged());
}

TEST_F(MapModelTest, AFixedMoveRemovesTheOldObjectThenPlacesTheNewOneInTheSamePlaceOfTheList) {
    Edit({D(1, {0, 0}), D(2, {3, 3}), D(1, {8, 8})});
    model.PointerUpMap({4, 4});
    model.FlipDeco();
    model.PointerUpMap({5, 5});
    events.Take();
    model.PlaceDeco();
    // The removal carries the old tile and the old mirroring and comes before the placement, so
    // the view can drop the old object before it makes the new one.
    EXPECT_EQ(events.Take(), (Lines{"store 2@(3,3)", "place 2@(5,5)m", "finish 2@(5,5)m"}));
    ASSERT_EQ(Placed().size(), 3u);
    EXPECT_EQ(town::testing::Describe(Placed()[1]), "2@(5,5)m");
    EXPECT_EQ(Placed()[2].Id, 1);
    EXPECT_EQ(model.Mode(), Mode::None);
    EXPECT_FALSE(model.MovingDecoData());
    EXPECT_TRUE(model.MapChanged());
}

TEST_F(MapModelTest, AvailableCountsAreOwnedMinusPlacedAndAPlacementNeedsOne) {
    // Deco 1 is placed three times with two owned, which gives 2 - 3 = -1: the count is not held
    // at zero. Deco 5 is placed but has no owned entry, so it gets no count.
    Edit({D(1, {0, 0}), D(1, {1, 0}), D(1, {2, 0}), D(2, {4, 4}), D(5, {8, 8})}, {{1, 2}, {2, 1}, {3, 0}});
    EXPECT_EQ(model.AvailableDeco(), (Counts{{1, -1}, {2, 0}, {3, 0}}));

    for (std::int32_t id : {2, 3, 5, 4}) {  // none left, none owned, placed but not owned, unknown
        model.BeginPlaceDeco(id);
        EXPECT_EQ(model.Mode(), Mode::None) << id;
    }
    EXPECT_TRUE(events.Take().empty());

    model.UpdateAllDeco({{1, 5}, {3, 2}});
    // New owned counts replace the old ones: deco 1 has 5 - 3 = 2 left, deco 3 has 2, and deco 2
    // drops out since it is no longer listed.
    EXPECT_EQ(model.AvailableDeco(), (Counts{{1, 2}, {3, 2}}));
    model.BeginPlaceDeco(3);
    EXPECT_EQ(events.Take(), (Lines{"begin-place 3@(0,0)"}));
    // At (0, 0) the 3 x 1 deco would cover the tiles of the three decos 1. The start of a
    // placement publishes no free state; the first tap does.
    model.PointerUpMap({0, 0});
    EXPECT_EQ(events.Take(), (Lines{"move (0,0)", "free false"}));
    model.PlaceDeco();  // refused: the tiles are taken
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(model.Mode(), Mode::PlaceDeco);
    model.PointerUpMap({4, 7});
    model.PlaceDeco();
    EXPECT_EQ(events.Take(), (Lines{"move (4,7)", "free true", "place 3@(4,7)", "finish none"}));
    EXPECT_EQ(model.AvailableDeco(), (Counts{{1, 2}, {3, 1}}));
    EXPECT_EQ(Placed().back(), D(3, {4, 7}));
    EXPECT_TRUE(model.MapChanged());
}

TEST_F(MapModelTest, StoringGivesTheCountBackAndTheStoreButtonOnlyCancelsAPlacement) {
    Edit({D(1, {0, 0}), D(1, {5, 5})}, {{1, 3}});
    model.BeginPlaceDeco(1);
    model.PointerUpMap({3, 3});
    events.Take();
    // Storing during a placement only drops the pending deco: 3 owned minus 2 placed is still 1,
    // and the layout counts as unchanged.
    model.StoreDeco();
    EXPECT_EQ(events.Take(), (Lines{"finish none"}));
    EXPECT_EQ(model.Mode(), Mode::None);
    EXPECT_EQ(model.AvailableDeco(), (Counts{{1, 1}}));
    EXPECT_EQ(Placed().size(), 2u);
    EXPECT_FALSE(model.MapChanged());

    model.PointerUpMap({5, 5});
    events.Take();
    // Here a placed deco is in hand, so storing takes it off the list and the count goes from 1 to
    // 2.
    model.StoreDeco();
    EXPECT_EQ(events.Take(), (Lines{"store 1@(5,5)", "finish 1@(5,5)"}));
    EXPECT_EQ(model.AvailableDeco(), (Counts{{1, 2}}));
    EXPECT_EQ(Placed(), (std::vector<DecoData>{D(1, {0, 0})}));
    EXPECT_TRUE(model.MapChanged());
    EXPECT_EQ(model.Mode(), Mode::None);

    // Of two decos on one origin tile the first in the list goes, whichever was picked up.
    Edit({D(1, {2, 2}), D(2, {2, 2}), D(2, {6, 6})}, {{1, 1}, {2, 2}});
    model.BeginMoveDeco(Placed()[1]);
    model.StoreDeco();
    ASSERT_EQ(Placed().size(), 2u);
    EXPECT_EQ(Placed()[0].Id, 2);
    EXPECT_EQ(model.AvailableDeco(), (Counts{{1, 0}, {2, 1}}));
}

TEST_F(MapModelTest, ADecoNoLongerOwnedIsStoredWithoutACount) {
    Edit({D(1, {0, 0}), D(5, {4, 4})}, {{1, 1}});
    model.PointerUpMap({4, 4});
    events.Take();
    model.StoreDeco();
    EXPECT_EQ(events.Take(), (Lines{"store 5@(4,4)", "finish 5@(4,4)"}));
    EXPECT_EQ(Placed(), (std::vector<DecoData>{D(1, {0, 0})}));
    EXPECT_EQ(model.AvailableDeco(), (Counts{{1, 0}}));
    EXPECT_EQ(model.Mode(), Mode::None);
    EXPECT_TRUE(model.MapChanged());
}

TEST_F(MapModelTest, ADecoWithoutARowTakesNoTileAndStaysInTheLayout) {
    Edit({D(99, {2, 2}), D(1, {5, 5})}, {{1, 2}});
    EXPECT_EQ(model.GetPlacedTileObject({2, 2}), nullptr);
    model.PointerUpMap({2, 2});
    EXPECT_EQ(model.Mode(), Mode::None);
    EXPECT_TRUE(events.Take().empty());

    model.BeginPlaceDeco(1);
    // Deco 99 is listed at (2, 2) but has no footprint, so another deco may take the tile.
    model.PointerUpMap({2, 2});
    EXPECT_EQ(events.Take().back(), "free true");
    model.PlaceDeco();
    // Saving copies the layout with the unknown deco still in front, so its entry is not lost.
    model.SaveMap();
    const auto& saved = model.RestoreData().placedDecoList;
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(town::testing::Describe(saved[0]), "99@(2,2)");
    EXPECT_EQ(town::testing::Describe(saved[2]), "1@(2,2)");
}

TEST_F(MapModelTest, TheBackKeyLeavesInNoneAndOtherwiseOnlyEndsTheMove) {
    Edit({D(1, {0, 0})}, {{1, 2}});
    model.BeginPlaceDeco(1);
    events.Take();
    // A placement is dropped without a deco, while the move below finishes with the deco's own
    // place; both keep the model in edit mode.
    model.OnBackKey();
    EXPECT_EQ(events.Take(), (Lines{"finish none"}));

    model.PointerUpMap({0, 0});
    events.Take();
    model.OnBackKey();
    EXPECT_EQ(events.Take(), (Lines{"finish 1@(0,0)"}));
    EXPECT_TRUE(model.IsActive);

    // With nothing in hand and nothing changed the key leaves at once, rebuilding the map from the
    // restore copy.
    model.OnBackKey();
    EXPECT_EQ(events.Take(), (Lines{"clean", "place 1@(0,0)", "exit"}));
    EXPECT_FALSE(model.IsActive);
}

}  // namespace
