/*
 * Checks that a town save owns its layout: once UpdateMapEditData has run, moving the caller's
 * deco or giving the caller's layout a new skin leaves the stored one unchanged.
 */
#include "playerdata/town/MapSave.h"

#include <gtest/gtest.h>

namespace {

TEST(MapSaveTest, TheSaveKeepsACopyOfTheLayoutItIsGiven) {
    MapSave town;
    MapEditData edited;
    edited.placedDecoList.emplace_back(1, TileCoordinate{2, 3}, false);
    town.UpdateMapEditData(edited);
    edited.placedDecoList[0].Coordinate = {5, 5};
    edited.SetLocationSkin(4, 1);
    ASSERT_EQ(town.MapEditData().GetPlacedDecoCount(), 1);
    EXPECT_EQ(town.MapEditData().placedDecoList[0].Coordinate, (TileCoordinate{2, 3}));
    EXPECT_EQ(town.MapEditData().CurrentSkin(4), 0);
}

}  // namespace
