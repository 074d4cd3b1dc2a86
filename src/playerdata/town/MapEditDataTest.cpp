#include "playerdata/town/MapEditData.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/codec/Base64.h"
#include "engine/codec/CodecError.h"
#include "engine/testing/ByteLiterals.h"
#include "playerdata/social/FriendManager.h"
#include "playerdata/testing/SaveRecordFixture.h"

namespace {

using engine::testing::Hex;

class MapEditDataTest : public playerdata::testing::SaveRecordFixture {};

TEST(DecoDataTest, PlacementsAreTheSameWhenTheyStandOnTheSameOriginTile) {
    EXPECT_EQ(DecoData(1, {3, 4}, false), DecoData(2, {3, 4}, true));
    EXPECT_NE(DecoData(1, {3, 4}, false), DecoData(1, {4, 3}, false));

    std::vector<DecoData> placed{DecoData(1, {0, 0}, false), DecoData(2, {3, 4}, false),
                                 DecoData(3, {3, 4}, true)};
    placed.erase(std::ranges::find(placed, DecoData(9, {3, 4}, false)));  // the first on that tile goes
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1].Id, 3);
}

TEST(MapEditDataValueTest, LocationSkinsAddOneEntryPerLocationAndReplaceItsSkin) {
    MapEditData layout;
    EXPECT_EQ(layout.CurrentSkin(7), 0);
    layout.SetLocationSkin(7, 3);
    layout.SetLocationSkin(7, 5);
    ASSERT_EQ(layout.locations.size(), 1u);
    EXPECT_EQ(*layout.locations.get(7), (MapEditData::Location{7, 5}));
    EXPECT_EQ(layout.CurrentSkin(7), 5);
}

TEST(MapEditDataValueTest, ACloneIsDeep) {
    MapEditData layout;
    layout.placedDecoList.emplace_back(1, TileCoordinate{2, 2}, false);
    layout.SetLocationSkin(7, 3);
    MapEditData clone = layout.Clone();
    clone.placedDecoList[0].Coordinate = {9, 9};
    clone.SetLocationSkin(7, 4);
    EXPECT_EQ(layout.placedDecoList[0].Coordinate, (TileCoordinate{2, 2}));
    EXPECT_EQ(layout.CurrentSkin(7), 3);
    EXPECT_EQ(clone.GetPlacedDecoCount(), 1);
}

TEST_F(MapEditDataTest, TheFriendTownLayoutTravelsAsBase64OfItsStoredForm) {
    const auto bytes =
        Hex({0x92, 0x92, 0x93, 0x01, 0x92, 0xd2, 0x00, 0x00, 0x00, 0x23, 0xd2, 0x00, 0x00, 0x00, 0x17, 0xc2,
             0x93, 0x02, 0x92, 0xd2, 0x00, 0x00, 0x00, 0x1d, 0xd2, 0x00, 0x00, 0x00, 0x1b, 0xc2, 0x80});
    const std::string text(FriendManager::FixedMapData);
    EXPECT_EQ(engine::codec::Base64::Decode(text), bytes);

    const MapEditData layout = MapEditData::FromBase64(text);
    ASSERT_EQ(layout.GetPlacedDecoCount(), 2);
    EXPECT_EQ(layout.placedDecoList[0].Id, 1);
    EXPECT_EQ(layout.placedDecoList[0].Coordinate, (TileCoordinate{35, 23}));
    EXPECT_EQ(layout.placedDecoList[1].Id, 2);
    EXPECT_EQ(layout.placedDecoList[1].Coordinate, (TileCoordinate{29, 27}));
    EXPECT_FALSE(layout.placedDecoList[0].IsFlipped || layout.placedDecoList[1].IsFlipped);
    EXPECT_TRUE(layout.locations.empty());
    EXPECT_EQ(MapEditData::ConvertToBase64(layout), text);
}

TEST_F(MapEditDataTest, AnyIntegerFormReadsAndOnlyTheShortestIsWritten) {
    // Id 5 as int32, the tile as uint8 and fixint, a location id as uint16.
    const MapEditData wide =
        Read<MapEditData>(Hex({0x92, 0x91, 0x93, 0xd2, 0x00, 0x00, 0x00, 0x05, 0x92, 0xcc, 0xc8,
                               0x01, 0xc3, 0x81, 0xcd, 0x01, 0x2c, 0x92, 0xcd, 0x01, 0x2c, 0x02}));
    EXPECT_EQ(wide.placedDecoList[0].Id, 5);
    EXPECT_EQ(wide.placedDecoList[0].Coordinate, (TileCoordinate{200, 1}));
    EXPECT_EQ(wide.CurrentSkin(300), 2);
    EXPECT_EQ(Write(wide), Hex({0x92, 0x91, 0x93, 0x05, 0x92, 0xd2, 0x00, 0x00, 0x00, 0xc8, 0xd2, 0x00, 0x00,
                                0x00, 0x01, 0xc3, 0x81, 0xcd, 0x01, 0x2c, 0x92, 0xcd, 0x01, 0x2c, 0x02}));
}

TEST_F(MapEditDataTest, TextThatIsNoLayoutFailsWithoutAPartialLayout) {
    EXPECT_THROW(MapEditData::FromBase64("not base64!"), engine::codec::CodecError);
    EXPECT_THROW(MapEditData::FromBase64(engine::codec::Base64::Encode(Hex({0x92, 0x91, 0x05}))),
                 engine::codec::DecodeError);
}

}  // namespace
