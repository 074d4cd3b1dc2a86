/*
 * Pins down the town layout both as a value in memory and as MessagePack bytes. The value tests
 * use MapEditData and DecoData directly, while the fixture tests push hand-written bytes through
 * Read, Write and the Base64 pair, and compare the fields and the bytes written again. Together
 * they show a reader that is lenient about integer width, array length and nil, and a writer with
 * a single fixed form. Malformed input is the exception to that leniency: it has to surface as one
 * exception type, whichever layer rejects it.
 */
#include "playerdata/town/MapEditData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Base64.h"
#include "engine/codec/CodecError.h"
#include "engine/testing/ByteLiterals.h"
#include "playerdata/social/FriendManager.h"
#include "playerdata/testing/SaveRecordFixture.h"
#include "playerdata/town/MapSave.h"

namespace {

using engine::testing::Hex;

class MapEditDataTest : public playerdata::testing::SaveRecordFixture {};

// Equality looks at the coordinate alone and ignores id and flip. Code that searches a list of
// decos by value is therefore searching by tile.
TEST(DecoDataTest, PlacementsAreTheSameWhenTheyStandOnTheSameOriginTile) {
    EXPECT_EQ(DecoData(1, {3, 4}, false), DecoData(2, {3, 4}, true));
    EXPECT_NE(DecoData(1, {3, 4}, false), DecoData(1, {4, 3}, false));
    EXPECT_NE(std::optional<DecoData>(), DecoData(0, {0, 0}, false));  // no deco is never a deco

    std::vector<DecoData> placed{DecoData(1, {0, 0}, false), DecoData(2, {3, 4}, false),
                                 DecoData(3, {3, 4}, true)};
    // The probe's id 9 matches nothing, but its tile (3, 4) does. The search stops at deco 2, the
    // first on that tile, so decos 1 and 3 remain and index 1 holds id 3.
    placed.erase(std::ranges::find(placed, DecoData(9, {3, 4}, false)));  // the first on that tile goes
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1].Id, 3);
}

TEST(MapEditDataValueTest, LocationSkinsAddOneEntryPerLocationAndReplaceItsSkin) {
    MapEditData layout;
    // A location without an entry has skin 0, and asking for it must not fail.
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
    // Both edits change something that already existed when the clone was made, a list element and
    // a location's skin, so a container or entry shared with the original would show up in the
    // checks below.
    clone.placedDecoList[0].Coordinate = {9, 9};
    clone.SetLocationSkin(7, 4);
    EXPECT_EQ(layout.placedDecoList[0].Coordinate, (TileCoordinate{2, 2}));
    EXPECT_EQ(layout.CurrentSkin(7), 3);
    EXPECT_EQ(clone.GetPlacedDecoCount(), 1);
}

TEST_F(MapEditDataTest, TheFriendTownLayoutTravelsAsBase64OfItsStoredForm) {
    // The exact bytes matter here, because the last check needs the layout to encode to the very
    // same text. Coordinates are full 32-bit integers behind 0xd2, so 0x23 is the 35 expected
    // below, while the ids 1 and 2 take one byte each.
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
    // Writing a coordinate in its shortest form would still read back correctly but would break
    // this comparison.
    EXPECT_EQ(MapEditData::ConvertToBase64(layout), text);
}

TEST_F(MapEditDataTest, AnyIntegerFormReadsAndOnlyTheShortestIsWritten) {
    // Id 5 as int32, the tile as uint8 and fixint, a location id as uint16.
    const MapEditData wide =
        Read<MapEditData>(Hex({0x92, 0x91, 0x93, 0xd2, 0x00, 0x00, 0x00, 0x05, 0x92, 0xcc, 0xc8,
                               0x01, 0xc3, 0x81, 0xcd, 0x01, 0x2c, 0x92, 0xcd, 0x01, 0x2c, 0x02}));
    // The id arrives in five bytes and the tile as 0xcc 0xc8 (200) and a bare 0x01. The location
    // id 0x012c is 300, used both as map key and inside the entry.
    EXPECT_EQ(wide.placedDecoList[0].Id, 5);
    EXPECT_EQ(wide.placedDecoList[0].Coordinate, (TileCoordinate{200, 1}));
    EXPECT_EQ(wide.CurrentSkin(300), 2);
    // Id 5 shrinks to one byte, but the tile grows: 200 and 1 are both written as 0xd2 with four
    // bytes, whatever width they were read from. 300 does not fit in eight bits, so its 16-bit
    // form is already the shortest.
    EXPECT_EQ(Write(wide), Hex({0x92, 0x91, 0x93, 0x05, 0x92, 0xd2, 0x00, 0x00, 0x00, 0xc8, 0xd2, 0x00, 0x00,
                                0x00, 0x01, 0xc3, 0x81, 0xcd, 0x01, 0x2c, 0x92, 0xcd, 0x01, 0x2c, 0x02}));
}

TEST_F(MapEditDataTest, ElementsPastTheKnownOnesAreSkippedAndMissingOnesReadAsZero) {
    // A town of 2 elements holding a layout of 3: a deco of 4 elements with a coordinate of 3, and a
    // location of 3 elements.
    const MapSave longer =
        Read<MapSave>(Hex({0x92, 0x93, 0x91, 0x94, 0x05, 0x93, 0x01, 0x02, 0x09, 0xc3, 0x92, 0x09,
                           0x09, 0x81, 0x07, 0x93, 0x07, 0x03, 0xa1, 'x',  0x91, 0x01, 0xc0}));
    // The surplus elements are integers, arrays, a string and a nil. Each must be skipped as a
    // whole value: stopping inside a nested array would leave the reader out of step, and the flip
    // flag or the location map after it would be read wrongly.
    const MapEditData& layout = longer.MapEditData();
    ASSERT_EQ(layout.GetPlacedDecoCount(), 1);
    EXPECT_EQ(layout.placedDecoList[0].Id, 5);
    EXPECT_EQ(layout.placedDecoList[0].Coordinate, (TileCoordinate{1, 2}));
    EXPECT_TRUE(layout.placedDecoList[0].IsFlipped);
    EXPECT_EQ(layout.CurrentSkin(7), 3);
    // The unknown elements are not carried along, so saving trims the town back to one element,
    // the layout to two, the deco to three and the location to two.
    EXPECT_EQ(Write(longer), Hex({0x91, 0x92, 0x91, 0x93, 0x05, 0x92, 0xd2, 0x00, 0x00, 0x00, 0x01,
                                  0xd2, 0x00, 0x00, 0x00, 0x02, 0xc3, 0x81, 0x07, 0x92, 0x07, 0x03}));

    // Decos [], [7] and [8, [4]]; locations {7: [], 8: [8]}.
    const MapEditData shorter = Read<MapEditData>(
        Hex({0x92, 0x93, 0x90, 0x91, 0x07, 0x92, 0x08, 0x91, 0x04, 0x82, 0x07, 0x90, 0x08, 0x91, 0x08}));
    // Missing elements are filled from the end of each record: [8, [4]] keeps id 8 and x 4, while
    // y and the flip flag take their defaults.
    const struct {
        std::int32_t id;
        TileCoordinate tile;
    } decos[] = {{0, {0, 0}}, {7, {0, 0}}, {8, {4, 0}}};
    ASSERT_EQ(shorter.GetPlacedDecoCount(), 3);
    for (std::size_t i = 0; i < std::size(decos); ++i) {
        EXPECT_EQ(shorter.placedDecoList[i].Id, decos[i].id) << i;
        EXPECT_EQ(shorter.placedDecoList[i].Coordinate, decos[i].tile) << i;
        EXPECT_FALSE(shorter.placedDecoList[i].IsFlipped) << i;
    }
    // The entry filed under key 7 has id 0, because the map key is not copied into an entry that
    // lacks its own id.
    EXPECT_EQ(*shorter.locations.get(7), (MapEditData::Location{0, 0}));
    EXPECT_EQ(*shorter.locations.get(8), (MapEditData::Location{8, 0}));
}

TEST_F(MapEditDataTest, APartMissingOrNilReadsEmptyAndIsWrittenBack) {
    const struct {
        const char* name;
        engine::codec::Bytes bytes;
    } towns[] = {
        {"a town of no elements", Hex({0x90})},
        {"a nil layout", Hex({0x91, 0xc0})},
        {"a layout of no elements", Hex({0x91, 0x90})},
        {"a layout without its map", Hex({0x91, 0x91, 0x90})},
        {"a nil list and a nil map", Hex({0x91, 0x92, 0xc0, 0xc0})},
    };
    // All five inputs must end as the same bytes: a town of one element, whose layout is an empty
    // list (0x90) and an empty map (0x80). Nil and absent parts are thus normalised on the first
    // save.
    for (const auto& town : towns) {
        const MapSave read = Read<MapSave>(town.bytes);
        EXPECT_EQ(read.MapEditData().GetPlacedDecoCount(), 0) << town.name;
        EXPECT_TRUE(read.MapEditData().locations.empty()) << town.name;
        EXPECT_EQ(Write(read), Hex({0x91, 0x92, 0x90, 0x80})) << town.name;
    }
    // A layout with decos and a nil map keeps its decos and gains its map.
    const MapEditData noMap = Read<MapEditData>(Hex({0x92, 0x91, 0x93, 0x01, 0x92, 0x02, 0x03, 0xc2, 0xc0}));
    EXPECT_EQ(Write(noMap), Hex({0x92, 0x91, 0x93, 0x01, 0x92, 0xd2, 0x00, 0x00, 0x00, 0x02, 0xd2, 0x00, 0x00,
                                 0x00, 0x03, 0xc2, 0x80}));
}

TEST_F(MapEditDataTest, IdsWithoutMasterRowsSurviveARoundTrip) {
    playerdata_testing::FillMasterData();
    // Leaves the deco table with a single row, so id 987654 has no master data behind it. Reading
    // must not drop or change such a deco.
    Master().Deco = Table<DecoMaster>({DecoMaster(1, 1, 1, 1, 0)});
    MapEditData layout;
    layout.placedDecoList.emplace_back(1, TileCoordinate{0, 0}, false);
    // The tile mixes a negative number with one above 65535, so the coordinate has to keep its
    // sign and more than 16 bits.
    layout.placedDecoList.emplace_back(987654, TileCoordinate{-40, 70000}, true);
    layout.SetLocationSkin(4242, 77);
    const MapEditData again = MapEditData::FromBase64(MapEditData::ConvertToBase64(layout));
    ASSERT_EQ(again.GetPlacedDecoCount(), 2);
    EXPECT_EQ(again.placedDecoList[1].Id, 987654);
    EXPECT_EQ(again.placedDecoList[1].Coordinate, (TileCoordinate{-40, 70000}));
    EXPECT_TRUE(again.placedDecoList[1].IsFlipped);
    EXPECT_EQ(again.CurrentSkin(4242), 77);
    // Comparing bytes also covers what the field checks leave out, such as the first deco.
    EXPECT_EQ(Write(again), Write(layout));
}

TEST_F(MapEditDataTest, TextThatIsNoLayoutFailsWithTheDecodingError) {
    const auto friendBytes = engine::codec::Base64::Decode(FriendManager::FixedMapData);
    // The list and map are valid and empty, and the nesting sits in a third element, which a
    // layout reader would otherwise just skip. The depth limit must therefore hold while skipping
    // as well as while reading known fields.
    std::vector<std::uint8_t> deep{0x93, 0x90, 0x80};
    deep.insert(deep.end(), 300, 0x91);  // an extra element nested past the depth limit
    deep.push_back(0x90);
    // The range cases sit where a narrowing cast would hide the error. The id 0x80000000 is one
    // above the largest int32, and the location key 0x100000000 would turn into a valid-looking 0
    // if its upper half were dropped. The overlong list claims 0x7fffffff elements with one byte
    // left. The cut layout loses 6 of 31 bytes and so ends inside the second deco's y coordinate.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not Base64", "not base64!"},
        {"Base64 cut short of its group", "kpCAkA"},
        {"a cut layout",
         engine::codec::Base64::Encode(engine::codec::ByteSpan(friendBytes).first(friendBytes.size() - 6))},
        {"a deco that is an integer", engine::codec::Base64::Encode(Hex({0x92, 0x91, 0x05, 0x80}))},
        {"a layout that is a map", engine::codec::Base64::Encode(Hex({0x80}))},
        {"an id beyond 32 bits", engine::codec::Base64::Encode(Hex({0x92, 0x91, 0x93, 0xce, 0x80, 0x00, 0x00,
                                                                    0x00, 0x92, 0x00, 0x00, 0xc2, 0x80}))},
        {"a coordinate beyond 32 bits",
         engine::codec::Base64::Encode(Hex({0x92, 0x91, 0x93, 0x01, 0x92, 0xd3, 0xff, 0xff, 0xff, 0xfe, 0x00,
                                            0x00, 0x00, 0x00, 0x00, 0xc2, 0x80}))},
        {"a location key beyond 32 bits",
         engine::codec::Base64::Encode(Hex(
             {0x92, 0x90, 0x81, 0xcf, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x92, 0x01, 0x00}))},
        {"a list longer than the bytes",
         engine::codec::Base64::Encode(Hex({0x92, 0xdd, 0x7f, 0xff, 0xff, 0xff, 0x80}))},
        {"nesting past the limit", engine::codec::Base64::Encode(deep)},
        {"bytes after the layout", engine::codec::Base64::Encode(Hex({0x92, 0x90, 0x80, 0x00}))},
    };
    // Base64 faults and layout faults must both arrive as DecodeError, so a caller of FromBase64
    // needs just one handler. The name in the message tells which case failed.
    for (const auto& c : cases)
        EXPECT_THROW(MapEditData::FromBase64(c.text), engine::codec::DecodeError) << c.name;
}

}  // namespace
