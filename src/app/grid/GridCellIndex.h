#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/grid/IGridCellDelegate.h"
#include "engine/core/Vector3.h"
#include "engine/ui/RecycledList.h"

// Turns a recycled list into a grid: each list cell is a row (a column, when the list scrolls
// horizontally) of GridCount inner cells, and the delegate's items are spread over the inner cells in
// order. The presenter makes this the list's data source and points the list's cell-created callback at
// CellViewInstantiated.
class GridCellIndex : public engine::IListDataSource {
public:
    // Called once for each inner cell of a newly built row, never for a reuse.
    using GridCellInstantiated =
        std::function<void(engine::RecycledList& scroller, engine::ListCell& cellView)>;
    // The template name of the content cell to use: the template of the inner cells, whose registered
    // settings may name the row template too (GridContentCell::TemplateSettings).
    using GetGridContentCell = std::function<std::string()>;

    // std::invalid_argument for a count below 1: a grid without columns has no rows to count.
    GridCellIndex(int32_t count, engine::Vector2 cellSize, float margin);

    GridCellInstantiated gridCellInstantiated;
    GetGridContentCell getGridContentCell;
    // The data owner; it owns this adapter, so it outlives it.
    IGridCellDelegate* Delegate = nullptr;
    // The inner-cell template when no content-cell supplier is set.
    std::string CellViewPrefab;
    // Inner cells per row, at least 1.
    int32_t GridCount;
    // One inner cell's size; also the row's size along the scroll axis.
    engine::Vector2 CellSize;

    int32_t GetNumberOfCells(engine::RecycledList& scroller) override;
    // The row count for max items: the rows needed, 0 for none. std::invalid_argument when GridCount was
    // set below 1.
    int32_t NumberOfCells(int32_t max) const;
    float GetCellViewSize(engine::RecycledList& scroller, int32_t dataIndex) override;
    engine::ListCell& GetCellView(engine::RecycledList& scroller, int32_t dataIndex,
                                  int32_t cellIndex) override;
    // Builds the inner cells of a new row.
    void CellViewInstantiated(engine::RecycledList& scroller, engine::ListCell& cellView);
    // The data index of inner cell index of row cellIndex.
    int32_t Index(int32_t cellIndex, int32_t index) const { return index + cellIndex * GridCount; }

private:
    // The supplier's content cell; throws std::logic_error when it names none.
    std::string ContentCell() const;
    int32_t DataCount() const;

    // The gap between neighbouring inner cells, in canvas units.
    float _margin;
};
