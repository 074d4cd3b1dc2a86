#pragma once

#include "engine/world/GridLayout.h"

namespace engine {

// The cell layout shared by the tile maps below it.
class Grid final : public GridLayout {
public:
    Vector3 CellSize() const override { return _cellSize; }
    void SetCellSize(Vector3 size) { _cellSize = size; }
    CellLayout Layout() const override { return _layout; }
    void SetLayout(CellLayout layout) { _layout = layout; }

private:
    Vector3 _cellSize{1, 1, 0};
    CellLayout _layout = CellLayout::Rectangle;
};

}  // namespace engine
