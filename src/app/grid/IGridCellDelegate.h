#pragma once

#include <cstdint>

namespace engine {
class ListCell;
class RecycledList;
}  // namespace engine

// The owner of a grid's data: how many items there are, and how one inner cell shows one of them.
class IGridCellDelegate {
public:
    virtual ~IGridCellDelegate() = default;
    virtual int32_t NumberOfData() = 0;
    virtual void GridCellUpdated(engine::RecycledList& scroller, engine::ListCell& cellView,
                                 int32_t dataIndex) = 0;
};
