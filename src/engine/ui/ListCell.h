#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// The root component of a cell view template of a RecycledList. The list reuses a view for other data
// indices once it scrolls out of sight, so a view shows whatever its latest DataIndex says.
class ListCell : public Component {
public:
    int32_t DataIndex() const { return _dataIndex; }
    void SetDataIndex(int32_t index) { _dataIndex = index; }
    int32_t CellIndex() const { return _cellIndex; }
    // The template the view was built from; views are reused only for the same template.
    const std::string& TemplateName() const { return _templateName; }

    // Called by the list's RefreshActiveCellViews; views redraw themselves from their data here.
    virtual void RefreshCellView() {}

private:
    friend class RecycledList;

    int32_t _dataIndex = -1;
    int32_t _cellIndex = -1;
    std::string _templateName;
};

}  // namespace engine
