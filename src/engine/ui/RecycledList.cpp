/*
 * Shows a long list with views for just the cells in sight. ReloadData asks the data source for
 * the count and sizes and lays out starts and ends along the scroll axis; after that, scrolling
 * leads to RefreshVisible, which finds the visible index range, recycles views that left it and
 * asks the source for those that entered. The source is expected to obtain its views through
 * GetCellView, which draws on pools kept by template name. A new source, or changed data, takes
 * effect on the cell layout with the next ReloadData.
 */
#include "engine/ui/RecycledList.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

void RecycledList::SetDataSource(std::shared_ptr<IListDataSource> source) {
    _sharedSource = std::move(source);
    _componentSource = nullptr;
}

void RecycledList::SetDataSource(Component& source) {
    // Checked before anything is assigned, so a throw leaves the previous source in place.
    if (!dynamic_cast<IListDataSource*>(&source)) {
        throw std::invalid_argument("the component is not a list data source");
    }
    _sharedSource.reset();
    _componentSource = &source;
}

void RecycledList::ClearDataSource() {
    _sharedSource.reset();
    _componentSource = nullptr;
}

IListDataSource* RecycledList::Source() const {
    // The setters clear the other kind, so at most one is set. A component reference that reads as
    // null passes through the cast as null, meaning no source.
    if (_sharedSource) return _sharedSource.get();
    return dynamic_cast<IListDataSource*>(_componentSource.Get());
}

void RecycledList::Awake() {
    Setup();
}

void RecycledList::Setup() {
    if (_setUp) return;
    // Raised before the work: ApplyDragAxes below goes through GetScrollRect, which calls Setup
    // again and would otherwise recurse without end.
    _setUp = true;
    GameObject& object = GetGameObject();
    RectTransform::Ensure(object);
    auto* scroll = object.GetComponent<ScrollRect>();
    if (!scroll) scroll = &object.AddComponent<ScrollRect>();
    _scrollRect = scroll;
    // A content rectangle already assigned to the scroll view is kept.
    if (!scroll->Content()) {
        GameObject& content = object.CreateChild("Content");
        scroll->SetContent(&RectTransform::Ensure(content));
    }
    ApplyDragAxes();
    scroll->OnValueChanged()
        .Subscribe([this](const Vector2&) { RefreshVisible(false); })
        .AddTo(DestroyCancellationToken());
}

ScrollRect& RecycledList::GetScrollRect() {
    Setup();
    return *_scrollRect;
}

RectTransform& RecycledList::Content() {
    return *GetScrollRect().Content();
}

void RecycledList::SetDirection(Direction direction) {
    _direction = direction;
    // Before setup the direction is merely stored; Setup applies it. Content and cells keep their
    // old layout until ReloadData.
    if (_setUp) ApplyDragAxes();
}

void RecycledList::SetDraggable(bool draggable) {
    _draggable = draggable;
    ApplyDragAxes();
    if (!draggable) GetScrollRect().StopMovement();
}

void RecycledList::ApplyDragAxes() {
    ScrollRect& scroll = GetScrollRect();
    scroll.SetHorizontal(!Vertical() && _draggable);
    scroll.SetVertical(Vertical() && _draggable);
}

float RecycledList::ViewportSize() const {
    auto* rect = RectTransform::Of(GetGameObject());
    if (!rect) return 0;
    Vector2 size = rect->Size();
    return Vertical() ? size.y : size.x;
}

float RecycledList::ScrollSize() const {
    // Zero when the content is shorter than the view, which also keeps the range for std::clamp
    // valid.
    return std::max(0.0f, _contentSize - ViewportSize());
}

float RecycledList::ScrollPosition() const {
    if (!_scrollRect || !_scrollRect->Content()) return 0;
    Vector2 p = _scrollRect->Content()->AnchoredPosition();
    // Scrolling on moves the content up (y grows) or left (x falls), so the position counts from 0
    // at the start in both directions.
    return Vertical() ? p.y : -p.x;
}

void RecycledList::SetScrollPosition(float position) {
    RectTransform& content = Content();
    float clamped = std::clamp(position, 0.0f, ScrollSize());
    Vector2 p = content.AnchoredPosition();
    if (Vertical()) {
        p = {0, clamped};
    } else {
        p = {-clamped, 0};
    }
    GetScrollRect().StopMovement();
    content.SetAnchoredPosition(p);
    // Called directly, so the views match the new position on return without waiting for the
    // scroll view's event.
    RefreshVisible(false);
}

void RecycledList::ApplyContentSize() {
    RectTransform& content = Content();
    if (Vertical()) {
        content.SetAnchors({0, 1}, {1, 1});
        // With pivot and anchors at the top, an anchored position of 0 shows the start and a
        // longer content grows downwards.
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, _contentSize});
    } else {
        content.SetAnchors({0, 0}, {0, 1});
        content.SetPivot({0, 0.5f});
        content.SetSizeDelta({_contentSize, 0});
    }
}

ListCell& RecycledList::GetCellView(const std::string& templateName) {
    auto pool = _recycled.find(templateName);
    if (pool != _recycled.end()) {
        while (!pool->second.empty()) {
            Ref<ListCell> cell = pool->second.back();
            pool->second.pop_back();
            // A pooled view may have been destroyed meanwhile; such entries are dropped and the
            // search goes on.
            if (!cell || cell->IsDestroyRequested()) continue;
            cell->GetGameObject().SetActive(true);
            return *cell;
        }
    }
    Engine& engine = Engine::Instance();
    GameObject* object = engine.Instantiate(templateName, &Content().GetTransform());
    if (!object) throw std::invalid_argument("no cell template named " + templateName);
    auto* cell = object->GetComponent<ListCell>();
    if (!cell) {
        // The instance is already in the scene under the content, so it must go before the throw.
        engine.Destroy(*object);
        throw std::invalid_argument("cell template " + templateName + " has no ListCell at its root");
    }
    cell->_templateName = templateName;
    // Runs for newly built views alone; one taken from the pool returned above.
    if (_cellCreated) _cellCreated(*this, *cell);
    return *cell;
}

// The view stays under its parent, inactive. The caller has to take it out of _active, or it would
// be both shown and free for reuse.
void RecycledList::Recycle(ListCell& cell) {
    cell.GetGameObject().SetActive(false);
    _recycled[cell._templateName].emplace_back(cell);
}

void RecycledList::ReloadData(float normalizedPosition) {
    Setup();
    // Views go back to their pools before the source is asked for anything, so the reload can
    // reuse them.
    for (auto& [index, cell] : _active) {
        if (cell) Recycle(*cell);
    }
    _active.clear();
    _first = _last = -1;
    _sizes.clear();
    _starts.clear();
    _reach.clear();
    _latestStart.clear();
    IListDataSource* source = Source();
    int32_t count = source ? std::max(0, source->GetNumberOfCells(*this)) : 0;
    _sizes.reserve(static_cast<size_t>(count));
    _starts.reserve(static_cast<size_t>(count));
    _reach.reserve(static_cast<size_t>(count));
    _latestStart.reserve(static_cast<size_t>(count));
    float at = _paddingStart;
    float reach = at, latest = at;
    for (int32_t i = 0; i < count; ++i) {
        float size = std::max(0.0f, source->GetCellViewSize(*this, i));
        _starts.push_back(at);
        _sizes.push_back(size);
        // Running maxima, so that both stay in order even where a negative spacing overlaps cells.
        latest = std::max(latest, at);
        // With sizes 100 and 10 and a spacing of -50, the cells end at 100 and 60, but the stored
        // reach is 100 and 100, still sorted for the binary search.
        reach = std::max(reach, at + size);
        _latestStart.push_back(latest);
        _reach.push_back(reach);
        // Spacing goes between cells, not after the last: padding 10, two cells of 50 and spacing
        // 5 start at 10 and 65 and end at 115.
        at += size + (i + 1 < count ? _spacing : 0);
    }
    _contentSize = at + _paddingEnd;
    ApplyContentSize();
    RectTransform& content = Content();
    float position = std::clamp(normalizedPosition, 0.0f, 1.0f) * ScrollSize();
    content.SetAnchoredPosition(Vertical() ? Vector2(0, position) : Vector2(-position, 0));
    GetScrollRect().StopMovement();
    RefreshVisible(true);
}

void RecycledList::JumpToDataIndex(int32_t dataIndex, float viewportOffset, float cellOffset) {
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) return;
    auto i = static_cast<size_t>(dataIndex);
    // Both offsets are fractions. A cell at 500 of size 100 in a view of 300, with both at 0.5,
    // gives 500 + 50 - 150 = 400, which centres it. SetScrollPosition clamps the result near the
    // ends.
    float position = _starts[i] + cellOffset * _sizes[i] - viewportOffset * ViewportSize();
    SetScrollPosition(position);
}

ListCell* RecycledList::GetCellViewAtDataIndex(int32_t dataIndex) const {
    for (const auto& [index, cell] : _active) {
        if (index == dataIndex) return cell.Get();
    }
    return nullptr;
}

std::vector<ListCell*> RecycledList::ActiveCellViews() const {
    std::vector<ListCell*> out;
    for (const auto& [index, cell] : _active) {
        if (cell) out.push_back(cell.Get());
    }
    return out;
}

void RecycledList::RefreshActiveCellViews() {
    // Loops over a copy of the list, so a view's refresh may change _active without upsetting the
    // iteration.
    for (ListCell* cell : ActiveCellViews()) cell->RefreshCellView();
}

void RecycledList::Place(ListCell& cell, int32_t index) {
    RectTransform& rect = RectTransform::Ensure(cell.GetGameObject());
    float start = _starts[static_cast<size_t>(index)];
    float size = _sizes[static_cast<size_t>(index)];
    Vector2 pivot = rect.Pivot();
    if (Vertical()) {
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetSizeDelta({0, size});
        // The pivot's distance below the content's top, negated because y points up: start 65,
        // size 50 and pivot 0.5 give -90. Across the scroll axis the cell stretches with the
        // content.
        rect.SetAnchoredPosition({0, -(start + (1 - pivot.y) * size)});
    } else {
        rect.SetAnchors({0, 0}, {0, 1});
        rect.SetSizeDelta({size, 0});
        rect.SetAnchoredPosition({start + pivot.x * size, 0});
    }
}

void RecycledList::RefreshVisible(bool force) {
    // A data source that scrolls the list while it builds a view would re-enter here; the outer pass
    // finishes the job.
    if (_refreshing) return;
    IListDataSource* source = Source();
    int32_t first = -1, last = -1;
    if (source && !_sizes.empty()) {
        const float from = ScrollPosition();
        const float to = from + ViewportSize();
        // Found by binary search at every scroll, whatever the count: from the first cell that reaches
        // past the top of the view up to the last before the first that starts at or below its bottom.
        const auto begin = std::upper_bound(_reach.begin(), _reach.end(), from);
        // Cells that just touch an edge of the view are left out. With cells of 50, a view of 100
        // and position 50, the reaches 50, 100, 150 give first = 1, and the starts 0, 50, 100, 150
        // against 150 give last = 2.
        const auto end = std::lower_bound(_latestStart.begin(), _latestStart.end(), to);
        const auto firstIndex = begin - _reach.begin();
        const auto lastIndex = (end - _latestStart.begin()) - 1;
        // Fails when the view shows nothing but padding or a gap between cells; the range then
        // stays at -1.
        if (firstIndex <= lastIndex) {
            first = static_cast<int32_t>(firstIndex);
            last = static_cast<int32_t>(lastIndex);
        }
    }
    if (!force && first == _first && last == _last) return;
    _refreshing = true;
    // Lowers the flag on every way out, including an exception from the source, which would
    // otherwise block later refreshes.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_refreshing};
    // Recycling comes before the loop that builds, so a view leaving at one end can serve a cell
    // entering at the other in the same pass.
    std::erase_if(_active, [&](auto& entry) {
        if (!entry.second) return true;
        if (entry.first >= first && entry.first <= last && first >= 0) return false;
        Recycle(*entry.second);
        return true;
    });
    _first = first;
    _last = last;
    if (first < 0) return;
    for (int32_t i = first; i <= last; ++i) {
        // Cells that stay in sight keep their view and are not requested again;
        // RefreshActiveCellViews is the way to redraw them.
        if (GetCellViewAtDataIndex(i)) continue;
        ListCell& cell = source->GetCellView(*this, i, i);
        cell._dataIndex = i;
        cell._cellIndex = i;
        Transform& content = Content().GetTransform();
        if (cell.GetTransform().Parent() != &content) cell.GetTransform().SetParent(&content, false);
        cell.GetGameObject().SetActive(true);
        Place(cell, i);
        _active.emplace_back(i, Ref<ListCell>(cell));
    }
    // Scrolling back appends lower indices at the end; sorting keeps ActiveCellViews in data
    // order.
    std::sort(_active.begin(), _active.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

}  // namespace engine
