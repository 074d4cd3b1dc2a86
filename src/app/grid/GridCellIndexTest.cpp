/*
 * Exercises the grid adapter inside a real recycled list: row counts, cell positions, reuse,
 * template choice, refusals and selection. The fixture registers small templates and builds a list
 * on a canvas; Wire connects a grid to it as data source and cell-created callback. Tests then set
 * the item count, call ReloadData and inspect the rows, the recorded fills and the cells passed to
 * the instantiation handler.
 */
#include "app/grid/GridCellIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/grid/GridCell.h"
#include "app/grid/GridContentCell.h"
#include "app/grid/SelectableCell.h"
#include "app/testing/GlobalCanvasFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;
using engine::RecycledList;

// Stands in for the data owner: it reports a settable count and records each fill in call order,
// so tests can check which cells were filled and with what index.
class Items : public IGridCellDelegate {
public:
    int32_t NumberOfData() override { return count; }
    void GridCellUpdated(RecycledList&, engine::ListCell& cell, int32_t dataIndex) override {
        filled.push_back({&cell, dataIndex});
    }
    struct Fill {
        engine::ListCell* cell;
        int32_t index;
    };
    int32_t count = 0;
    std::vector<Fill> filled;
};

// An inner cell as the screens build them: a tap area with its own graphic, a selection frame and base.
template <class Cell>
std::unique_ptr<GameObject> BuildCell(const std::string& name, engine::Vector2 size, engine::Vector2 anchor,
                                      bool withSelection) {
    auto root = std::make_unique<GameObject>(name);
    auto& rect = engine::RectTransform::Ensure(*root);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    auto& cell = root->AddComponent<Cell>();
    GameObject& area = root->CreateChild("TouchArea");
    engine::RectTransform::Ensure(area).SetSizeDelta(size);
    auto& image = area.AddComponent<engine::Image>();
    auto& button = area.AddComponent<engine::Button>();
    // The tap area's own image is the button's target graphic; the selection tests read its
    // RaycastTarget to see whether the cell accepts taps.
    button.SetTargetGraphic(&image);
    cell.SetTouchArea(&button);
    if (withSelection) {
        GameObject& frame = root->CreateChild("Frame");
        GameObject& base = root->CreateChild("Base");
        // Both selection parts start hidden, so a visible one must have been switched on by
        // SelectCell.
        frame.SetActive(false);
        base.SetActive(false);
        cell.SetSelectFrame(&frame);
        cell.SetSelectBase(&base);
    }
    return root;
}

class GridCellIndexTest : public Nimbel::UI::testing::GlobalCanvasFixture {
protected:
    void SetUp() override {
        GlobalCanvasFixture::SetUp();
        auto& templates = GetEngine().GetTemplates();
        templates.Register("Item", [] {
            return BuildCell<SelectableCell>("Item", {247, 247}, {0, 0.5f}, true);
        });
        // Anchored at the top centre, to suit columns whose offsets run down from the top; Item is
        // anchored at the left edge for rows.
        templates.Register("Plain", [] {
            return BuildCell<SelectableCell>("Plain", {196, 196}, {0.5f, 1}, false);
        });
        GridCell::RegisterTemplate(templates, "WideRow");
        GridContentCell::RegisterTemplate(
            templates, "Content",
            [] {
                return BuildCell<GridContentCell>("Content", {100, 100}, {0, 0.5f}, false);
            },
            "WideRow");
        // Registered with an empty row name, to exercise the fallback to the canvas's own row
        // template.
        GridContentCell::RegisterTemplate(
            templates, "Unrowed",
            [] {
                return BuildCell<GridContentCell>("Unrowed", {100, 100}, {0, 0.5f}, false);
            },
            "");
        auto& canvas = GetEngine().CreateObject("Canvas").AddComponent<engine::Canvas>();
        GameObject& object = GetEngine().CreateObject("List", &canvas.GetTransform());
        // Large enough for the biggest case: five cells of 247 with four gaps of 15 take 1295
        // across, and three rows take 741 down, so Row can reach each of them.
        engine::RectTransform::Ensure(object).SetSizeDelta({1300, 800});
        list = &object.AddComponent<RecycledList>();
    }

    // A grid wired the way a screen wires it: the delegate, the inner template, a handler per new cell.
    std::shared_ptr<GridCellIndex> Wire(int32_t count, engine::Vector2 size, float margin) {
        auto grid = std::make_shared<GridCellIndex>(count, size, margin);
        grid->Delegate = &items;
        grid->CellViewPrefab = "Item";
        grid->gridCellInstantiated = [this](RecycledList&, engine::ListCell& cell) {
            instantiated.push_back(&cell);
        };
        list->SetDataSource(grid);
        // The callback holds a shared pointer to the grid, so the adapter lives as long as the
        // list may call it.
        list->SetCellCreated(
            [grid](RecycledList& l, engine::ListCell& view) { grid->CellViewInstantiated(l, view); });
        return grid;
    }

    // A missing row and a view of another type both make the cast null, so either one throws
    // instead of handing a test a bad reference.
    static GridCell& Row(RecycledList& list, int32_t row) {
        auto* cell = dynamic_cast<GridCell*>(list.GetCellViewAtDataIndex(row));
        if (!cell) throw std::logic_error("row not in sight");
        return *cell;
    }

    Items items;
    RecycledList* list = nullptr;
    std::vector<engine::ListCell*> instantiated;
};

TEST_F(GridCellIndexTest, RowsAreTheRowsNeededForTheItems) {
    auto grid = Wire(5, {247, 247}, 15);
    // Pairs of item count and expected rows at five per row, including both sides of the step from
    // a full row (5) to the next one (6).
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {11, 3}};
    for (auto [count, rows] : cases) {
        SCOPED_TRACE(count);
        EXPECT_EQ(grid->NumberOfCells(count), rows);
        items.count = count;
        // Takes the count from the delegate, where the call above is given it directly.
        EXPECT_EQ(grid->GetNumberOfCells(*list), rows);
    }
    // Row 2, cell 3 at five per row: 3 + 2 * 5 = 13.
    EXPECT_EQ(grid->Index(2, 3), 13);
}

TEST_F(GridCellIndexTest, AGridWithoutColumnsIsRefused) {
    for (int32_t count : {0, -3}) {
        SCOPED_TRACE(count);
        EXPECT_THROW(GridCellIndex(count, {100, 100}, 0), std::invalid_argument);
    }
    // A count changed to none after construction is refused where the rows are counted.
    auto grid = Wire(3, {100, 100}, 0);
    // The constructor's check cannot catch this, because the field is public.
    grid->GridCount = 0;
    items.count = 4;
    EXPECT_THROW((void)grid->NumberOfCells(4), std::invalid_argument);
    EXPECT_THROW((void)grid->GetNumberOfCells(*list), std::invalid_argument);
}

TEST_F(GridCellIndexTest, AVerticalListRunsItsRowsLeftToRightAndHidesTheSurplus) {
    auto grid = Wire(5, {247, 247}, 15);
    items.count = 11;
    list->ReloadData();

    ASSERT_EQ(list->NumberOfCells(), 3);
    // Three rows of five are built in full, although only 11 of the 15 cells carry an item.
    EXPECT_EQ(instantiated.size(), 15u);
    // The first centre is half of 247, and each next one lies 247 + 15 = 262 further on.
    const float xs[] = {123.5f, 385.5f, 647.5f, 909.5f, 1171.5f};
    GridCell& first = Row(*list, 0);
    ASSERT_EQ(first.Count(), 5);
    for (int32_t i = 0; i < 5; ++i) {
        engine::Vector2 at = engine::RectTransform::Of(first[i].GetGameObject())->AnchoredPosition();
        EXPECT_FLOAT_EQ(at.x, xs[i]);
        EXPECT_FLOAT_EQ(at.y, 0);
    }
    for (int32_t row = 0; row < 3; ++row) EXPECT_FLOAT_EQ(grid->GetCellViewSize(*list, row), 247);

    // The last row holds item 10 alone.
    GridCell& last = Row(*list, 2);
    for (int32_t i = 0; i < 5; ++i) {
        // Hidden cells get an index too, here 11 to 14, beyond the last item.
        EXPECT_EQ(last[i].DataIndex(), 10 + i);
        EXPECT_EQ(last[i].GetGameObject().ActiveSelf(), i == 0);
    }
    // One fill per item: the four surplus cells must not reach the delegate.
    ASSERT_EQ(items.filled.size(), 11u);
    EXPECT_EQ(items.filled.back().cell, &last[0]);
    EXPECT_EQ(items.filled.back().index, 10);
}

// Seven items at three per column need 6 / 3 + 1 = 3 columns.
TEST_F(GridCellIndexTest, AHorizontalListRunsItsColumnsTopToBottom) {
    list->SetDirection(RecycledList::Direction::Horizontal);
    auto grid = Wire(3, {196, 196}, 30);
    grid->CellViewPrefab = "Plain";
    items.count = 7;
    list->ReloadData();

    ASSERT_EQ(list->NumberOfCells(), 3);
    // Starts half a cell down at -98 and steps by -(196 + 30) = -226.
    const float ys[] = {-98, -324, -550};
    GridCell& column = Row(*list, 0);
    for (int32_t i = 0; i < 3; ++i) {
        engine::Vector2 at = engine::RectTransform::Of(column[i].GetGameObject())->AnchoredPosition();
        EXPECT_FLOAT_EQ(at.x, 0);
        EXPECT_FLOAT_EQ(at.y, ys[i]);
    }
    EXPECT_FLOAT_EQ(grid->GetCellViewSize(*list, 1), 196);
    // The margin separates cells within a column only, so it adds nothing to the length along the
    // scroll axis.
    EXPECT_FLOAT_EQ(list->ContentSize(), 3 * 196);
}

TEST_F(GridCellIndexTest, ReusedRowsAreRefilledWithoutNewCells) {
    auto grid = Wire(5, {247, 247}, 15);
    items.count = 11;
    list->ReloadData();
    // Remembers the rows by address, so that the check after the second reload can tell a reused
    // row from a new one.
    std::vector<GridCell*> built{&Row(*list, 0), &Row(*list, 1), &Row(*list, 2)};

    items.count = 3;
    items.filled.clear();
    list->ReloadData();
    ASSERT_EQ(list->NumberOfCells(), 1);
    GridCell* reused = &Row(*list, 0);
    EXPECT_NE(std::find(built.begin(), built.end(), reused), built.end());
    EXPECT_EQ(instantiated.size(), 15u);  // no new inner cells
    ASSERT_EQ(items.filled.size(), 3u);
    // The reused row shows items 0 to 2 and hides its last two cells, whatever it showed before.
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ((*reused)[i].DataIndex(), i);
        EXPECT_EQ((*reused)[i].GetGameObject().ActiveSelf(), i < 3);
    }
}

TEST_F(GridCellIndexTest, TheContentCellSupplierNamesCellAndRowTemplates) {
    auto grid = Wire(4, {100, 100}, 0);
    // Takes precedence over the "Item" prefab that Wire has set. It is set before the reload
    // because the inner cells are created when a row is built.
    grid->getGridContentCell = [] { return std::string("Content"); };
    items.count = 6;
    list->ReloadData();
    GridCell& row = Row(*list, 0);
    EXPECT_EQ(row.TemplateName(), "WideRow");
    EXPECT_EQ(row[0].GetGameObject().Name(), "Content");
    EXPECT_NE(dynamic_cast<GridContentCell*>(&row[0]), nullptr);

    // A content cell that names no row sits in the register's row template.
    grid->getGridContentCell = [] { return std::string("Unrowed"); };
    // Asks the grid for the row directly, so the changed supplier is consulted without a reload.
    EXPECT_EQ(grid->GetCellView(*list, 1, 1).TemplateName(),
              Nimbel::UI::GlobalCanvas::Prefabs().GridCellPrefab);

    // A supplier that is set but names nothing is an error here, not a reason to fall back.
    grid->getGridContentCell = [] { return std::string(); };
    EXPECT_THROW((void)grid->GetCellView(*list, 0, 0), std::logic_error);
}

TEST_F(GridCellIndexTest, RowsCannotBeBuiltWithoutTheCellHandler) {
    auto grid = Wire(2, {100, 100}, 0);
    grid->gridCellInstantiated = nullptr;
    auto row = std::make_unique<GameObject>("Row");
    auto& cell = row->AddComponent<GridCell>();
    // Ownership passes to the engine, and the reference to the component is used after the move.
    GetEngine().Instantiate(std::move(row));
    EXPECT_THROW(grid->CellViewInstantiated(*list, cell), std::logic_error);
    // The refusal comes before any inner cell is built, so the row stays empty and indexing it
    // throws.
    EXPECT_EQ(cell.Count(), 0);
    EXPECT_THROW((void)cell[0], std::out_of_range);
}

TEST_F(GridCellIndexTest, TapsReportTheShownIndexAndOnlyTheSelectedCellShowsSelection) {
    auto grid = Wire(5, {247, 247}, 15);
    std::vector<int32_t> taps;
    // Replaced before the reload, since the handler runs as rows are built. The cast relies on the
    // Item template creating a SelectableCell.
    grid->gridCellInstantiated = [&taps](RecycledList&, engine::ListCell& view) {
        (void)static_cast<SelectableCell&>(view).OnSelectCell().Subscribe(
            [&taps](int32_t i) { taps.push_back(i); });
    };
    items.count = 8;
    list->ReloadData();
    GridCell& second = Row(*list, 1);
    auto& cell = static_cast<SelectableCell&>(second[2]);
    // Row 1, cell 2 at five per row is 2 + 1 * 5 = 7, the last of the eight items.
    ASSERT_EQ(cell.DataIndex(), 7);
    auto centre = [](SelectableCell& c) {
        return engine::testing::InputDriver::ScreenCenterOf(
            *engine::RectTransform::Of(c.TouchArea()->GetGameObject()));
    };
    _input.Tap(centre(cell));
    EXPECT_EQ(taps, (std::vector<int32_t>{7}));

    // Passes the chosen index to the cells of both rows, the hidden surplus included, so that each
    // can show or clear its own selection.
    auto select = [&](int32_t index) {
        for (int32_t row = 0; row < 2; ++row) {
            for (int32_t i = 0; i < 5; ++i)
                static_cast<SelectableCell&>(Row(*list, row)[i]).SelectCell(index);
        }
    };
    auto shown = [](SelectableCell& c, const char* part) {
        return c.GetGameObject().GetTransform().Find(part)->GetGameObject().ActiveSelf();
    };
    select(7);
    EXPECT_TRUE(shown(cell, "Frame"));
    EXPECT_TRUE(shown(cell, "Base"));
    auto& other = static_cast<SelectableCell&>(Row(*list, 0)[0]);
    EXPECT_FALSE(shown(other, "Frame"));
    EXPECT_TRUE(other.TouchArea()->TargetGraphic()->RaycastTarget());
    // The selected cell takes no further taps.
    _input.Tap(centre(cell));
    // The count is still 1 from the first tap, so this tap was not reported.
    EXPECT_EQ(taps.size(), 1u);

    // An index no cell shows clears every selection.
    select(42);
    EXPECT_FALSE(shown(cell, "Frame"));
    EXPECT_FALSE(shown(cell, "Base"));
    _input.Tap(centre(cell));
    // The second 7 shows that clearing the selection made the cell tappable again.
    EXPECT_EQ(taps, (std::vector<int32_t>{7, 7}));
}

// The cell is built without the two selection objects, so SelectCell has to cope with neither
// being set.
TEST_F(GridCellIndexTest, ACellWithoutFrameOrBaseOnlyTogglesItsTouchArea) {
    auto tree = BuildCell<SelectableCell>("Bare", {100, 100}, {0.5f, 0.5f}, false);
    auto& cell = *tree->GetComponent<SelectableCell>();
    GetEngine().Instantiate(std::move(tree));
    cell.SetDataIndex(3);
    cell.SelectCell(3);
    // Selecting the cell's own index, 3, turns raycasts off; selecting 4 turns them back on.
    EXPECT_FALSE(cell.TouchArea()->TargetGraphic()->RaycastTarget());
    cell.SelectCell(4);
    EXPECT_TRUE(cell.TouchArea()->TargetGraphic()->RaycastTarget());
}

}  // namespace
