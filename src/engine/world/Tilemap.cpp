/*
 * Keeps tiles in a map by cell and takes the cell size and layout from the nearest Grid, searched
 * for on each call so that a changed parent or grid counts at once.
 */
#include "engine/world/Tilemap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/Grid.h"

namespace engine {

const Grid* Tilemap::LayoutGrid() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (const Grid* grid = t->GetGameObject().GetComponent<Grid>()) return grid;
    }
    return nullptr;
}

Vector3 Tilemap::CellSize() const {
    const Grid* grid = LayoutGrid();
    return grid ? grid->CellSize() : Vector3{1, 1, 0};
}

CellLayout Tilemap::Layout() const {
    const Grid* grid = LayoutGrid();
    return grid ? grid->Layout() : CellLayout::Rectangle;
}

void Tilemap::SetTile(Vector3Int cell, std::shared_ptr<const Tile> tile) {
    if (tile) {
        _tiles[cell] = std::move(tile);
    } else {
        // Erasing rather than storing null keeps HasTile and GetUsedTilesCount right, as both look
        // only at which cells have an entry.
        _tiles.erase(cell);
    }
}

std::shared_ptr<const Tile> Tilemap::GetTile(Vector3Int cell) const {
    auto it = _tiles.find(cell);
    return it == _tiles.end() ? nullptr : it->second;
}

}  // namespace engine
