#pragma once

#include <memory>
#include <unordered_map>

#include "engine/world/GridLayout.h"
#include "engine/world/Tile.h"

namespace engine {

class Grid;

// Tiles by cell, laid out by the nearest Grid among the object's ancestors (the object itself included);
// without one, unit rectangular cells. Conversions go through the tile map's own transform.
class Tilemap final : public GridLayout {
public:
    Vector3 CellSize() const override;
    CellLayout Layout() const override;
    const Grid* LayoutGrid() const;

    // A null tile clears the cell.
    void SetTile(Vector3Int cell, std::shared_ptr<const Tile> tile);
    std::shared_ptr<const Tile> GetTile(Vector3Int cell) const;
    bool HasTile(Vector3Int cell) const { return _tiles.contains(cell); }
    void ClearAllTiles() { _tiles.clear(); }
    size_t GetUsedTilesCount() const { return _tiles.size(); }

private:
    std::unordered_map<Vector3Int, std::shared_ptr<const Tile>> _tiles;
};

}  // namespace engine
