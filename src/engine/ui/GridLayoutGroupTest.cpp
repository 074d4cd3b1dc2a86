/*
 * Checks where the layout groups put children and what size they leave them with. The fixture
 * builds a panel of 30 x 20 children, a test adds a group and has it lay them out, directly or by
 * running a frame, and Corner reads the result back. Y points up, so places further down the panel
 * are more negative.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

class GridLayoutGroupTest : public testing::EngineFixture {
protected:
    // A 500 x 400 panel with pivot at its top left, so child positions read as offsets from that corner.
    GameObject& Panel(int children) {
        GameObject& panel = GetEngine().CreateObject("Panel");
        auto& rect = RectTransform::Ensure(panel);
        rect.SetSizeDelta({500, 400});
        rect.SetPivot({0, 1});
        for (int i = 0; i < children; ++i) {
            RectTransform::Ensure(GetEngine().CreateObject("C" + std::to_string(i), &panel.GetTransform()))
                .SetSizeDelta({30, 20});
        }
        return panel;
    }
    // Top-left corner of a child, in the panel's space.
    static Vector2 Corner(GameObject& panel, size_t child) {
        auto& rect = *RectTransform::Of(panel.GetTransform().GetChild(child).GetGameObject());
        // The local position is that of the child's pivot; adding the left and top edges of its
        // rectangle gives the corner whatever the pivot.
        Vector3 p = rect.GetTransform().LocalPosition();
        Rect r = rect.GetRect();
        return {p.x + r.xMin(), p.y + r.yMax()};
    }
};

TEST_F(GridLayoutGroupTest, CellsFillFromTheStartCorner) {
    // Child 4 has wrapped onto a later row or column in each case. With two columns it sits in
    // column 0 of row 2: x is 20 and y is -(10 + 2 * 55) = -120.
    struct Case {
        const char* what;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        int32_t count;
        std::vector<Vector2> corners;  // of children 0, 1, 4
    };
    // 100 x 50 cells, 10 x 5 spacing, padding 20 left and 10 top; 5 children.
    const Case cases[] = {
        {"flexible fits four columns",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::Flexible,
         0,
         {{20, -10}, {130, -10}, {20, -65}}},
        {"two columns",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount,
         2,
         {{20, -10}, {130, -10}, {20, -120}}},
        {"two rows, column first",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         GridLayoutGroup::Constraint::FixedRowCount,
         2,
         {{20, -10}, {20, -65}, {240, -10}}},
        {"from the upper right",
         GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         {{240, -10}, {130, -10}, {130, -65}}},
        {"from the lower left",
         GridLayoutGroup::Corner::LowerLeft,
         GridLayoutGroup::Axis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         {{20, -65}, {130, -65}, {130, -10}}},
    };
    for (const auto& c : cases) {
        // A new panel for each case, so no settings carry over.
        GameObject& panel = Panel(5);
        auto& grid = panel.AddComponent<GridLayoutGroup>();
        grid.SetCellSize({100, 50});
        grid.SetSpacing({10, 5});
        // The order is left, right, top, bottom.
        grid.SetPadding({20, 0, 10, 0});
        grid.SetStartCorner(c.corner);
        grid.SetStartAxis(c.axis);
        grid.SetConstraint(c.constraint);
        // A count of 0 marks the flexible case, which uses none; SetConstraintCount would raise it
        // to 1.
        if (c.count > 0) grid.SetConstraintCount(c.count);
        grid.Rebuild();
        EXPECT_EQ(Corner(panel, 0), c.corners[0]) << c.what;
        EXPECT_EQ(Corner(panel, 1), c.corners[1]) << c.what;
        EXPECT_EQ(Corner(panel, 4), c.corners[2]) << c.what;
        // The 30 x 20 child has been resized to the cell.
        EXPECT_EQ(RectTransform::Of(panel.GetTransform().GetChild(4).GetGameObject())->Size(),
                  Vector2(100, 50));
    }
}

TEST_F(GridLayoutGroupTest, RowsAndColumnsKeepChildSizesAndFollowChanges) {
    GameObject& panel = Panel(3);
    auto& row = panel.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(5);
    row.SetPadding({10, 10, 4, 4});
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    row.Rebuild();
    // Three 30 wide children and two gaps (100) centred in the 480 wide padded area.
    EXPECT_EQ(Corner(panel, 0), Vector2(200, -190));
    // Two steps of 30 + 5 from the first child.
    EXPECT_EQ(Corner(panel, 2), Vector2(270, -190));

    // An added child is laid out by the next late update; so is a deactivated one's gap.
    RectTransform::Ensure(GetEngine().CreateObject("C3", &panel.GetTransform())).SetSizeDelta({30, 20});
    RunFrames(1);
    // Four children and three gaps take 135, so the row starts at 10 + (480 - 135) / 2.
    EXPECT_EQ(Corner(panel, 0), Vector2(182.5f, -190));
    panel.GetTransform().GetChild(1).GetGameObject().SetActive(false);
    RunFrames(1);
    // Three children are active again, so the row starts at 200, and child 2 is now second in it:
    // 200 + 35.
    EXPECT_EQ(Corner(panel, 2), Vector2(235, -190));

    GameObject& column = Panel(2);
    column.AddComponent<VerticalLayoutGroup>().SetSpacing(8);
    // Lays the column out at once, with no frame run in between.
    LayoutGroup::RebuildImmediate(column);
    EXPECT_EQ(Corner(column, 0), Vector2(0, 0));
    // The first child's height of 20 and the gap of 8.
    EXPECT_EQ(Corner(column, 1), Vector2(0, -28));
}

}  // namespace
}  // namespace engine
