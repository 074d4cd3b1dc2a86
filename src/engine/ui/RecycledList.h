#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ListCell.h"

namespace engine {

class RecycledList;
class RectTransform;
class ScrollRect;

// What a RecycledList shows. GetCellView asks the list for a view of a template (RecycledList::GetCellView)
// and fills it for the data index.
class IListDataSource {
public:
    virtual ~IListDataSource() = default;
    virtual int32_t GetNumberOfCells(RecycledList& list) = 0;
    // The cell's size along the scroll axis, in canvas units.
    virtual float GetCellViewSize(RecycledList& list, int32_t dataIndex) = 0;
    virtual ListCell& GetCellView(RecycledList& list, int32_t dataIndex, int32_t cellIndex) = 0;
};

// A scrolling list that keeps views only for the cells in sight. Cells follow one another along the axis
// (top to bottom, or left to right), Spacing apart, inside the start and end padding; a view that scrolls
// out of sight is deactivated and kept for the next cell that asks for a view of its template. The object
// is the viewport: it carries the ScrollRect (added when missing) whose content holds the views.
class RecycledList : public Component {
public:
    enum class Direction { Vertical, Horizontal };
    using CellCreated = std::function<void(RecycledList& list, ListCell& view)>;

    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    float PaddingStart() const { return _paddingStart; }
    float PaddingEnd() const { return _paddingEnd; }
    void SetPadding(float start, float end) {
        _paddingStart = start;
        _paddingEnd = end;
    }

    // A plain object source is shared; a component source is held weakly and reads as none once destroyed.
    void SetDataSource(std::shared_ptr<IListDataSource> source);
    void SetDataSource(Component& source);
    void ClearDataSource();
    // Called once for each view the list creates, before the data source fills it; never for reuses.
    void SetCellCreated(CellCreated callback) { _cellCreated = std::move(callback); }

    // A recycled view of the template, or a new one built from the registered template (whose root must
    // carry a ListCell). Unknown templates and templates without a ListCell throw std::invalid_argument.
    ListCell& GetCellView(const std::string& templateName);

    // Asks the source again for the count and sizes, recycles every view, scrolls to the normalized
    // position (0 at the first cell, 1 at the end) and builds the views in sight.
    void ReloadData(float normalizedPosition = 0);
    // Scrolls so that the point cellOffset (0..1) through the cell lies viewportOffset (0..1) through the
    // viewport, as far as the ends allow.
    void JumpToDataIndex(int32_t dataIndex, float viewportOffset = 0, float cellOffset = 0);
    // Distance scrolled from the start, in canvas units, within 0 .. ScrollSize().
    float ScrollPosition() const;
    void SetScrollPosition(float position);
    float ScrollSize() const;
    float ViewportSize() const;
    float ContentSize() const { return _contentSize; }
    int32_t NumberOfCells() const { return static_cast<int32_t>(_sizes.size()); }

    // First and last data index in sight; -1 for both when none.
    int32_t StartDataIndex() const { return _first; }
    int32_t EndDataIndex() const { return _last; }
    // The view showing the index, or null when it is not in sight.
    ListCell* GetCellViewAtDataIndex(int32_t dataIndex) const;
    std::vector<ListCell*> ActiveCellViews() const;
    void RefreshActiveCellViews();

    // Whether the pointer drags the list; scrolling from code works either way.
    bool Draggable() const { return _draggable; }
    void SetDraggable(bool draggable);
    ScrollRect& GetScrollRect();
    RectTransform& Content();

protected:
    void Awake() override;

private:
    IListDataSource* Source() const;
    void Setup();
    void RefreshVisible(bool force);
    void Recycle(ListCell& cell);
    void Place(ListCell& cell, int32_t index);
    void ApplyContentSize();
    // The scroll rect drags along the list's axis only, and not at all when not draggable.
    void ApplyDragAxes();
    bool Vertical() const { return _direction == Direction::Vertical; }

    Direction _direction = Direction::Vertical;
    float _spacing = 0;
    float _paddingStart = 0;
    float _paddingEnd = 0;
    std::shared_ptr<IListDataSource> _sharedSource;
    Ref<Component> _componentSource;
    CellCreated _cellCreated;
    bool _draggable = true;
    bool _setUp = false;
    bool _refreshing = false;

    std::vector<float> _sizes;
    std::vector<float> _starts;
    // For the search, in order: the latest start and the farthest end of each cell and those before it.
    std::vector<float> _latestStart;
    std::vector<float> _reach;
    float _contentSize = 0;
    int32_t _first = -1;
    int32_t _last = -1;
    // Views in sight by data index, ascending.
    std::vector<std::pair<int32_t, Ref<ListCell>>> _active;
    std::map<std::string, std::vector<Ref<ListCell>>, std::less<>> _recycled;
    Ref<ScrollRect> _scrollRect;
};

}  // namespace engine
