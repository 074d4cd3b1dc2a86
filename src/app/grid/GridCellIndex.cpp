/*
 * Maps a flat run of data items onto list rows of GridCount cells. The list asks for the row count
 * and size, then for each row; a newly built row passes through CellViewInstantiated, which
 * creates and wires its inner cells, and GetCellView then fills them from the delegate. Rows are
 * refilled on reuse, so cell state that depends on the data belongs in the delegate's update.
 */
#include "app/grid/GridCellIndex.h"

#include <stdexcept>
#include <string>

#include "app/grid/GridCell.h"
#include "app/grid/GridContentCell.h"
#include "app/stack/GlobalCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

void CheckColumns(int32_t count) {
    if (count < 1)
        throw std::invalid_argument("a grid needs at least one cell per row, not " + std::to_string(count));
}

}  // namespace

GridCellIndex::GridCellIndex(int32_t count, engine::Vector2 cellSize, float margin)
    : GridCount(count), CellSize(cellSize), _margin(margin) {
    CheckColumns(count);
}

int32_t GridCellIndex::DataCount() const {
    return Delegate ? Delegate->NumberOfData() : 0;
}

int32_t GridCellIndex::GetNumberOfCells(engine::RecycledList&) {
    return NumberOfCells(DataCount());
}

int32_t GridCellIndex::NumberOfCells(int32_t max) const {
    // GridCount is public and may have changed since construction; a zero would divide by zero
    // below.
    CheckColumns(GridCount);
    // Division truncates toward zero, so with 5 per row zero items would otherwise give -1 / 5 + 1
    // = 1 row. Eleven items give 10 / 5 + 1 = 3.
    if (max == 0) return 0;
    return (max - 1) / GridCount + 1;
}

float GridCellIndex::GetCellViewSize(engine::RecycledList& scroller, int32_t) {
    return scroller.GetDirection() == engine::RecycledList::Direction::Horizontal ? CellSize.x : CellSize.y;
}

std::string GridCellIndex::ContentCell() const {
    std::string name = getGridContentCell();
    if (name.empty()) throw std::logic_error("the grid's content cell supplier gave no cell");
    return name;
}

engine::ListCell& GridCellIndex::GetCellView(engine::RecycledList& scroller, int32_t dataIndex, int32_t) {
    std::string rowTemplate;
    // The row template comes from the content cell's registered settings when they name one,
    // otherwise from the canvas prefabs.
    if (getGridContentCell) {
        const std::string* named =
            GridContentCell::GridCellPrefabOf(engine::Engine::Instance().GetTemplates(), ContentCell());
        if (named) rowTemplate = *named;
    }
    if (rowTemplate.empty()) rowTemplate = Nimbel::UI::GlobalCanvas::Prefabs().GridCellPrefab;

    auto* row = dynamic_cast<GridCell*>(&scroller.GetCellView(rowTemplate));
    if (!row) throw std::logic_error("grid row template \"" + rowTemplate + "\" has no GridCell");
    int32_t count = DataCount();
    // The second bound covers a row that holds fewer cells than the current GridCount.
    for (int32_t i = 0; i < GridCount && i < row->Count(); ++i) {
        engine::ListCell& inner = (*row)[i];
        int32_t index = Index(dataIndex, i);
        inner.SetDataIndex(index);
        inner.GetGameObject().SetActive(false);
        // Surplus cells of the last row stay hidden. Without a delegate the count is 0, so this
        // test also keeps the null pointer from being used.
        if (index < count) {
            inner.GetGameObject().SetActive(true);
            Delegate->GridCellUpdated(scroller, inner, index);
        }
    }
    return *row;
}

void GridCellIndex::CellViewInstantiated(engine::RecycledList& scroller, engine::ListCell& cellView) {
    auto* row = dynamic_cast<GridCell*>(&cellView);
    if (!row) throw std::logic_error("a grid row must carry a GridCell");
    bool horizontal = scroller.GetDirection() == engine::RecycledList::Direction::Horizontal;
    // Only the axis across the scroll direction advances. Columns use negative y so that their
    // cells run downwards.
    engine::Vector2 stride = horizontal ? engine::Vector2(0, -CellSize.y) : engine::Vector2(CellSize.x, 0);
    engine::Vector2 margin = horizontal ? engine::Vector2(0, -_margin) : engine::Vector2(_margin, 0);
    std::string inner = CellViewPrefab;
    if (getGridContentCell) {
        std::string supplied = getGridContentCell();
        // An empty name falls back to CellViewPrefab here, whereas GetCellView throws for it.
        if (!supplied.empty()) inner = supplied;
    }
    // Checked before Init, so a refused row is left without inner cells.
    if (GridCount >= 1 && !gridCellInstantiated) {
        throw std::logic_error("a grid needs gridCellInstantiated to wire its cells");
    }
    row->Init(GridCount, inner, stride, margin);
    for (int32_t i = 0; i < GridCount; ++i) gridCellInstantiated(scroller, (*row)[i]);
}
