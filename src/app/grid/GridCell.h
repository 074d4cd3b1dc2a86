#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Vector3.h"
#include "engine/ui/ListCell.h"

// One row of a grid (a column, in a horizontal list): a list cell that carries the grid's inner cells.
class GridCell : public engine::ListCell {
public:
    // Builds count inner cells from the template as children, the first one's centre half a stride in
    // from the row's origin and each next one a stride plus a margin further on. A template that is not
    // registered, or whose root has no ListCell, throws std::invalid_argument.
    void Init(int32_t count, const std::string& innerCellPrefab, engine::Vector2 stride,
              engine::Vector2 margin);

    int32_t Count() const { return static_cast<int32_t>(_cells.size()); }
    // Inner cell i; an index outside the row throws std::out_of_range.
    engine::ListCell& operator[](int32_t i) const;

    // Registers a bare row (a rectangle with a GridCell) under the name.
    static void RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name);

private:
    std::vector<engine::Ref<engine::ListCell>> _cells;
};
