/*
 * Checks how tile maps convert between cells and world positions, where they get their layout and
 * how they store tiles. MakeTilemap builds a grid object with the map as its child, and the tests
 * then convert points through the map. The isometric tests run over several cell sizes and grid
 * positions, going from cells to points and back, and then probing close to the cell borders.
 */
#include "engine/world/Tilemap.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/world/Grid.h"

namespace engine {
namespace {

class TilemapTest : public testing::EngineFixture {
protected:
    // The map's own local transform is left alone, so the grid's position is the corner where cell
    // (0, 0, 0) starts. Calling this again adds another grid, and a map still finds its own
    // because the search goes up through its parents.
    Tilemap& MakeTilemap(CellLayout layout, Vector3 cellSize, Vector3 gridPosition = {}) {
        GameObject& gridObject = GetEngine().CreateObject("Grid");
        gridObject.GetTransform().SetPosition(gridPosition);
        Grid& grid = gridObject.AddComponent<Grid>();
        grid.SetLayout(layout);
        grid.SetCellSize(cellSize);
        return gridObject.CreateChild("Tilemap").AddComponent<Tilemap>();
    }
};

// Text for failure messages, which name the cell that went wrong inside the loops.
std::string Cell(Vector3Int c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
}

struct GridCase {
    Vector3 cellSize;
    Vector3 position;
};

// Sizes and offsets such as 1.28 and 3.3 have no exact float value, so they bring rounding into
// the conversions. The last case also has a cell depth of 0, which the conversion must cope with.
const GridCase kIsometricCases[] = {
    {{1, 0.5f, 1}, {}},
    {{1.28f, 0.64f, 1}, {3.3f, -1.7f, 0}},
    {{2.56f, 1.48f, 0}, {-0.37f, 12.1f, 0}},
};

TEST_F(TilemapTest, IsometricCellToWorldIsInvertedExactly) {
    for (const GridCase& g : kIsometricCases) {
        Tilemap& map = MakeTilemap(CellLayout::Isometric, g.cellSize, g.position);
        for (int32_t x = -10; x <= 10; ++x) {
            for (int32_t y = -10; y <= 10; ++y) {
                Vector3Int cell{x, y, 0};
                // CellToWorld gives the cell's bottom corner, which it shares with its neighbours,
                // so the smallest rounding error could tip the result into another cell.
                ASSERT_EQ(map.WorldToCell(map.CellToWorld(cell)), cell)
                    << Cell(cell) << " size " << g.cellSize.x;
                ASSERT_EQ(map.WorldToCell(map.GetCellCenterWorld(cell)), cell) << Cell(cell);
            }
        }
    }
}

TEST_F(TilemapTest, IsometricPointsJustInsideEachEdgeBelongToTheCell) {
    for (const GridCase& g : kIsometricCases) {
        Tilemap& map = MakeTilemap(CellLayout::Isometric, g.cellSize, g.position);
        float w = g.cellSize.x;
        float h = g.cellSize.y;
        for (int32_t x = -10; x <= 10; x += 5) {
            for (int32_t y = -10; y <= 10; y += 4) {
                Vector3Int cell{x, y, 0};
                Vector3 bottom = map.CellToWorld(cell);
                // An isometric cell is a diamond of width w and height h, with its centre half a
                // height above the bottom corner.
                Vector3 centre = bottom + Vector3{0, h / 2, 0};
                struct Edge {
                    Vector3 midpoint;
                    Vector3Int across;  // the neighbour beyond this edge
                };
                const Edge edges[] = {
                    {bottom + Vector3{-w / 4, h / 4, 0}, cell + Vector3Int{-1, 0, 0}},     // lower left
                    {bottom + Vector3{w / 4, h / 4, 0}, cell + Vector3Int{0, -1, 0}},      // lower right
                    {bottom + Vector3{-w / 4, 3 * h / 4, 0}, cell + Vector3Int{0, 1, 0}},  // upper left
                    {bottom + Vector3{w / 4, 3 * h / 4, 0}, cell + Vector3Int{1, 0, 0}},   // upper right
                };
                for (const Edge& edge : edges) {
                    // One hundredth of the way to the centre: for a 1 x 0.5 cell, the step from
                    // the lower left edge is (0.0025, 0.00125).
                    Vector3 inward = (centre - edge.midpoint) * 0.01f;
                    EXPECT_EQ(map.WorldToCell(edge.midpoint + inward), cell) << Cell(cell);
                    // The same step outwards has to land in the neighbour, which catches a border
                    // that is shifted as well as one that is blurred.
                    EXPECT_EQ(map.WorldToCell(edge.midpoint - inward), edge.across) << Cell(cell);
                }
                // Just inside the four corners, along the diagonals.
                const Vector3 corners[] = {bottom, bottom + Vector3{-w / 2, h / 2, 0},
                                           bottom + Vector3{w / 2, h / 2, 0}, bottom + Vector3{0, h, 0}};
                for (Vector3 corner : corners) {
                    EXPECT_EQ(map.WorldToCell(corner + (centre - corner) * 0.01f), cell) << Cell(cell);
                }
            }
        }
    }
}

TEST_F(TilemapTest, RectangularCellsFloorBelowTheOrigin) {
    // The grid's offset puts cell (0, 0) at (1, 1), so positive world positions can still lie in
    // negative cells.
    Tilemap& map = MakeTilemap(CellLayout::Rectangle, {0.5f, 0.25f, 1}, {1, 1, 0});
    for (int32_t x = -10; x <= 10; ++x) {
        for (int32_t y = -10; y <= 10; ++y) {
            Vector3Int cell{x, y, 0};
            ASSERT_EQ(map.WorldToCell(map.CellToWorld(cell)), cell) << Cell(cell);
        }
    }
    struct Case {
        Vector3 world;
        Vector3Int cell;
    };
    // Points on a lower border belong to the cell and points on an upper border to the next one.
    // For (-0.1, 0.5), x gives -1.1 / 0.5 = -2.2, rounded down to -3, and y gives -0.5 / 0.25 = -2
    // exactly.
    const Case cases[] = {
        {{1, 1, 0}, {0, 0, 0}},        {{0.999f, 0.999f, 0}, {-1, -1, 0}}, {{1.49f, 1.24f, 0}, {0, 0, 0}},
        {{1.5f, 1.25f, 0}, {1, 1, 0}}, {{-0.1f, 0.5f, 0}, {-3, -2, 0}},    {{1, 1, -0.5f}, {0, 0, -1}},
    };
    for (const Case& c : cases) EXPECT_EQ(map.WorldToCell(c.world), c.cell) << Cell(c.cell);
    // The centre adds half a cell: 1 + (-1 + 0.5) * 0.5 = 0.75 and 1 + (2 + 0.5) * 0.25 = 1.625.
    EXPECT_EQ(map.GetCellCenterWorld({-1, 2, 0}).x, 0.75f);
    EXPECT_EQ(map.GetCellCenterWorld({-1, 2, 0}).y, 1.625f);
}

TEST_F(TilemapTest, LayoutComesFromTheNearestGridAndFollowsTheMapsTransform) {
    Tilemap& loose = GetEngine().CreateObject("Loose").AddComponent<Tilemap>();
    EXPECT_EQ(loose.LayoutGrid(), nullptr);
    // Without a grid the cells are unit squares, and -0.5 is rounded down to -1, not towards 0.
    EXPECT_EQ(loose.WorldToCell({2.5f, -0.5f, 0}), (Vector3Int{2, -1, 0}));

    Tilemap& map = MakeTilemap(CellLayout::Isometric, {2, 1, 0});
    map.GetTransform().SetLocalPosition({10, 0, 0});
    map.GetTransform().SetLocalScale({2, 2, 1});
    ASSERT_NE(map.LayoutGrid(), nullptr);
    // Cell (1, 0) of a doubled 2 x 1 layout has its bottom corner at (2, 1) from the map's origin.
    EXPECT_EQ(map.CellToWorld({1, 0, 0}).x, 12);
    EXPECT_EQ(map.CellToWorld({1, 0, 0}).y, 1);
    // The doubled cell reaches from y = 1 to y = 3 at x = 12, so this point lies inside, half a
    // unit above its bottom corner.
    EXPECT_EQ(map.WorldToCell({12, 1.5f, 0}), (Vector3Int{1, 0, 0}));
}

TEST_F(TilemapTest, TilesAreSetReplacedAndCleared) {
    Tilemap& map = MakeTilemap(CellLayout::Isometric, {1, 0.5f, 1});
    auto grass = std::make_shared<Tile>(Tile{.name = "grass"});
    auto road = std::make_shared<Tile>(Tile{.name = "road"});
    map.SetTile({-3, 2, 0}, grass);
    map.SetTile({0, 0, 0}, grass);
    // The same x and y at another z is a separate cell, which brings the count to three.
    map.SetTile({0, 0, 1}, road);
    EXPECT_EQ(map.GetTile({-3, 2, 0}), grass);
    EXPECT_EQ(map.GetTile({0, 0, 1}), road);
    EXPECT_EQ(map.GetTile({3, -2, 0}), nullptr);
    EXPECT_EQ(map.GetUsedTilesCount(), 3u);

    // Setting a filled cell replaces its tile without adding an entry, so clearing one cell next
    // leaves two.
    map.SetTile({0, 0, 0}, road);
    EXPECT_EQ(map.GetTile({0, 0, 0}), road);
    map.SetTile({-3, 2, 0}, nullptr);
    EXPECT_FALSE(map.HasTile({-3, 2, 0}));
    EXPECT_EQ(map.GetUsedTilesCount(), 2u);

    map.ClearAllTiles();
    EXPECT_EQ(map.GetUsedTilesCount(), 0u);
    EXPECT_EQ(map.GetTile({0, 0, 1}), nullptr);
}

}  // namespace
}  // namespace engine
