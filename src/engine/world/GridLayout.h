#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/world/Vector3Int.h"

namespace engine {

enum class CellLayout { Rectangle, Isometric };

// Conversions between world points and cells of a grid, through the transform of the component's object.
// A rectangular cell (x, y) spans [x, x + 1) times [y, y + 1) cell sizes from the local origin. An isometric
// cell is a diamond whose bottom corner is at ((x - y) * w / 2, (x + y) * h / 2) for cell width w and height
// h; its left and bottom edges belong to it, its right and top ones to its neighbours. Cells below the
// origin are negative (floor), and WorldToCell(CellToWorld(c)) == c for every cell.
class GridLayout : public Component {
public:
    virtual Vector3 CellSize() const = 0;
    virtual CellLayout Layout() const = 0;

    // The cell's origin: its lower left corner, or the bottom corner of an isometric diamond.
    Vector3 CellToLocal(Vector3Int cell) const;
    Vector3Int LocalToCell(Vector3 local) const;
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3Int WorldToCell(Vector3 world) const;
    Vector3 GetCellCenterLocal(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;
};

}  // namespace engine
