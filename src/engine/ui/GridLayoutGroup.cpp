/*
 * Places the children of a grid in cells of equal size. The setters store a value and mark the
 * group for a rebuild; Layout then works from the stored values in four steps: how many columns
 * and rows are allowed, how many are occupied, where the occupied block starts, and which cell
 * each child gets from its index.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::SetCellSize(Vector2 size) {
    _cellSize = size;
    MarkForRebuild();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    _spacing = spacing;
    MarkForRebuild();
}

void GridLayoutGroup::SetStartCorner(Corner corner) {
    _startCorner = corner;
    MarkForRebuild();
}

void GridLayoutGroup::SetStartAxis(Axis axis) {
    _startAxis = axis;
    MarkForRebuild();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
    _constraint = constraint;
    MarkForRebuild();
}

void GridLayoutGroup::SetConstraintCount(int32_t count) {
    // Layout divides by this count, so it is kept at 1 or more.
    _constraintCount = std::max(1, count);
    MarkForRebuild();
}

void GridLayoutGroup::Layout(const std::vector<RectTransform*>& children) {
    int32_t n = static_cast<int32_t>(children.size());
    if (n == 0) return;
    // Rounds up: 5 children in rows of 2 give (5 + 2 - 1) / 2 = 3 rows.
    auto ceilDiv = [](int32_t a, int32_t b) { return (a + b - 1) / b; };
    Vector2 size = OwnRect().Size();
    const RectOffset& pad = Padding();
    int32_t countX = 1, countY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        countX = _constraintCount;
        countY = ceilDiv(n, countX);
    } else if (_constraint == Constraint::FixedRowCount) {
        countY = _constraintCount;
        countX = ceilDiv(n, countY);
    } else {
        auto fit = [](float space, float cell, float gap) {
            // A cell and gap that add up to zero can't be divided by; one cell is assumed.
            if (cell + gap <= 0) return 1;
            // The last cell needs no gap after it, hence the extra gap: 480 units with cells of
            // 100 and gaps of 10 give 490 / 110, so 4. The 0.001 keeps rounding errors from
            // costing a cell on an exact fit.
            return std::max(1, static_cast<int32_t>(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        countX = fit(size.x - pad.left - pad.right, _cellSize.x, _spacing.x);
        countY = fit(size.y - pad.top - pad.bottom, _cellSize.y, _spacing.y);
    }
    int32_t perMain = 1, actualX = 1, actualY = 1;
    if (_startAxis == Axis::Horizontal) {
        perMain = countX;
        // Limited to the occupied columns, so 2 children in a grid of 3 columns are placed and
        // mirrored as a block of 2.
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, ceilDiv(n, perMain));
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, ceilDiv(n, perMain));
    }
    float requiredX =
        static_cast<float>(actualX) * _cellSize.x + static_cast<float>(actualX - 1) * _spacing.x;
    float requiredY =
        static_cast<float>(actualY) * _cellSize.y + static_cast<float>(actualY - 1) * _spacing.y;
    float startX = StartOffset(0, requiredX);
    float startY = StartOffset(1, requiredY);
    bool fromRight = _startCorner == Corner::UpperRight || _startCorner == Corner::LowerRight;
    bool fromBottom = _startCorner == Corner::LowerLeft || _startCorner == Corner::LowerRight;
    for (int32_t i = 0; i < n; ++i) {
        int32_t x = _startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int32_t y = _startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        // Mirrors within the occupied block: of 3 columns, column 0 becomes column 2.
        if (fromRight) x = actualX - 1 - x;
        if (fromBottom) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<size_t>(i)];
        // The child takes the cell's size, whatever its own was.
        SetChildAlongAxis(child, 0, startX + (_cellSize.x + _spacing.x) * static_cast<float>(x), _cellSize.x);
        SetChildAlongAxis(child, 1, startY + (_cellSize.y + _spacing.y) * static_cast<float>(y), _cellSize.y);
    }
}

}  // namespace engine
