/*
 * Checks a RecycledList through its public calls: which data indices are in sight, where their
 * views lie, how often a view is created and how far the list scrolls. SetUp builds a 400 x 300
 * list in the middle of a 1920 x 1080 screen, with a shared source whose cells record the index
 * they were filled for. The tests call ReloadData after changing the source, spacing, padding or
 * direction, since the list takes in count and sizes there. They then scroll by code or by
 * simulated drags and compare the range in sight with one worked out by hand or by a plain scan.
 */
#include "engine/ui/RecycledList.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

class NumberCell : public ListCell {
public:
    // Stays -1 until a source fills the view, so a view that is shown but was never filled fails
    // in ExpectViewsInSight.
    int32_t shown = -1;
};

// Twenty cells of 100 units; every third one uses the "Header" template, the others "Row".
class Numbers : public IListDataSource {
public:
    int32_t GetNumberOfCells(RecycledList&) override { return count; }
    float GetCellViewSize(RecycledList&, int32_t) override { return 100; }
    ListCell& GetCellView(RecycledList& list, int32_t dataIndex, int32_t) override {
        // The cast holds because both templates that TemplateOf can name carry a NumberCell. A
        // reused view still has the index of its previous cell, so shown is written on each call.
        auto& cell = static_cast<NumberCell&>(list.GetCellView(TemplateOf(dataIndex)));
        cell.shown = dataIndex;
        return cell;
    }
    static std::string TemplateOf(int32_t index) { return index % 3 == 0 ? "Header" : "Row"; }
    int32_t count = 20;
};

class RecycledListTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1920, 1080);
        for (const char* name : {"Header", "Row"}) {
            GetEngine().GetTemplates().Register(name, [name] {
                auto root = std::make_unique<GameObject>(name);
                root->AddComponent<NumberCell>();
                root->AddComponent<Image>();  // catches the pointer so drags reach the list
                return root;
            });
        }
        GetEngine().GetTemplates().Register("Bare", [] { return std::make_unique<GameObject>("Bare"); });
        GetEngine().CreateObject("EventSystem").AddComponent<EventSystem>();
        auto& canvas = GetEngine().CreateObject("Canvas").AddComponent<Canvas>();
        GameObject& object = GetEngine().CreateObject("List", &canvas.GetTransform());
        RectTransform::Ensure(object).SetSizeDelta({400, 300});
        _list = &object.AddComponent<RecycledList>();
        _list->SetDataSource(_source);
        // Collects views in creation order. Reuses are not reported, so the size of _created
        // counts real constructions.
        _list->SetCellCreated([this](RecycledList&, ListCell& view) { _created.push_back(&view); });
    }

    // Every view in sight shows its index with the template for it.
    void ExpectViewsInSight(int32_t first, int32_t last) {
        EXPECT_EQ(_list->StartDataIndex(), first);
        EXPECT_EQ(_list->EndDataIndex(), last);
        auto views = _list->ActiveCellViews();
        // The range is inclusive: 1 to 4 means 4 - 1 + 1 = 4 views. An empty list does not fit
        // here, as -1 and -1 would ask for one view. The fatal assertion also keeps the indexing
        // in the loop below within bounds.
        ASSERT_EQ(static_cast<int32_t>(views.size()), last - first + 1);
        for (int32_t i = first; i <= last; ++i) {
            auto* view = static_cast<NumberCell*>(views[static_cast<size_t>(i - first)]);
            EXPECT_EQ(view->DataIndex(), i);
            EXPECT_EQ(view->shown, i);
            EXPECT_EQ(view->TemplateName(), Numbers::TemplateOf(i));
            EXPECT_TRUE(view->GetGameObject().ActiveInHierarchy());
        }
    }

    std::shared_ptr<Numbers> _source = std::make_shared<Numbers>();
    RecycledList* _list = nullptr;
    std::vector<ListCell*> _created;
    testing::InputDriver _input;
};

TEST_F(RecycledListTest, ViewsExistOnlyForCellsInSight) {
    _list->ReloadData();
    ExpectViewsInSight(0, 2);
    EXPECT_EQ(_list->ContentSize(), 2000);
    EXPECT_EQ(_list->ScrollSize(), 1700);
    // Top to bottom from the content's top edge.
    RectTransform& second = *RectTransform::Of(_list->GetCellViewAtDataIndex(1)->GetGameObject());
    // Cell 1 spans 100 to 200 from the top, so its middle lies at 150; y grows upwards, hence the
    // minus sign.
    EXPECT_EQ(second.AnchoredPosition(), Vector2(0, -150));
    EXPECT_EQ(second.Size(), Vector2(400, 100));

    struct Case {
        float position;
        int32_t first, last;
    };
    // Touching an edge is not enough to be in sight. At 99 the view covers 99 to 399 and still
    // holds the last unit of cell 0; at 100 it covers 100 to 400, which drops cell 0 and does not
    // yet take in cell 4. 5000 and -30 are held to the ends, 1700 and 0.
    const Case cases[] = {{150, 1, 4}, {99, 0, 3}, {100, 1, 3}, {1700, 17, 19}, {5000, 17, 19}, {-30, 0, 2}};
    for (const auto& c : cases) {
        _list->SetScrollPosition(c.position);
        ExpectViewsInSight(c.first, c.last);
    }
    _list->JumpToDataIndex(10);
    EXPECT_EQ(_list->ScrollPosition(), 1000);
    _list->JumpToDataIndex(10, 0.5f, 0.5f);  // the cell's middle at the viewport's middle
    // The middle of cell 10 is at 1050 and half the viewport is 150, which gives 1050 - 150 = 900.
    EXPECT_EQ(_list->ScrollPosition(), 900);
    _list->ReloadData(1);
    ExpectViewsInSight(17, 19);

    _source->count = 0;
    _list->ReloadData();
    EXPECT_EQ(_list->StartDataIndex(), -1);
    EXPECT_TRUE(_list->ActiveCellViews().empty());
}

TEST_F(RecycledListTest, RecyclesViewsPerTemplateAndReportsOnlyNewOnes) {
    _list->ReloadData();
    ASSERT_EQ(_created.size(), 3u);  // a header and two rows
    ListCell* header0 = _list->GetCellViewAtDataIndex(0);

    // Scrolling one cell down lets the header of 0 go and brings in 3, a header: the same view serves.
    _list->SetScrollPosition(100);
    // Holds only if views going out of sight are recycled before new ones are asked for; in the
    // other order a second header would be created.
    EXPECT_EQ(_list->GetCellViewAtDataIndex(3), header0);
    EXPECT_EQ(_created.size(), 3u);

    // All the way down and back: never more views of a template than were in sight at once.
    for (float p = 0; p <= 1700; p += 50) {
        _list->SetScrollPosition(p);
        // The last index uses 299 because a cell starting exactly at the bottom edge is out of
        // sight: at 100, 399 / 100 gives 3, whereas 400 / 100 would name cell 4.
        ExpectViewsInSight(static_cast<int32_t>(p / 100),
                           std::min(19, static_cast<int32_t>((p + 299) / 100)));
    }
    for (float p = 1700; p >= 0; p -= 70) _list->SetScrollPosition(p);
    int headers = 0;
    for (ListCell* view : _created) headers += view->TemplateName() == "Header" ? 1 : 0;
    // Cells 0 to 3 need two headers and two rows, cells 1 to 4 one header and three rows. The
    // peaks, two headers and three rows, add up to the five views created.
    EXPECT_EQ(headers, 2);
    EXPECT_EQ(_created.size(), 5u);
    std::set<ListCell*> distinct(_created.begin(), _created.end());
    EXPECT_EQ(distinct.size(), _created.size());

    // Reloading reuses the views too.
    _list->ReloadData(0.5f);
    EXPECT_EQ(_created.size(), 5u);
    // Half of the scroll size of 1700 is 850, so the view runs from 850 to 1150 and meets cells 8
    // to 11.
    ExpectViewsInSight(8, 11);

    EXPECT_THROW(_list->GetCellView("Missing"), std::invalid_argument);
    EXPECT_THROW(_list->GetCellView("Bare"), std::invalid_argument);
}

TEST_F(RecycledListTest, DraggingScrollsUnlessSwitchedOff) {
    // With inertia the speed of the drag would carry the list on after release, and the exact
    // positions below would not hold.
    _list->GetScrollRect().SetInertia(false);
    _list->ReloadData();
    // The list sits in the middle of the screen; dragging up scrolls down the list.
    _input.Drag({960, 500}, {960, 650}, 5);
    // Five steps of 30 pixels: the first step starts the drag, the other four move the content.
    EXPECT_FLOAT_EQ(_list->ScrollPosition(), 120);
    ExpectViewsInSight(1, 4);

    _list->SetDraggable(false);
    _input.Drag({960, 500}, {960, 650}, 5);
    EXPECT_FLOAT_EQ(_list->ScrollPosition(), 120);
    _list->SetScrollPosition(300);  // code still scrolls
    ExpectViewsInSight(3, 5);

    // Pulling past the end stops at the end.
    _list->SetDraggable(true);
    _list->SetScrollPosition(1650);
    _input.Drag({960, 500}, {960, 800}, 5);
    // Four steps of 60 would lead to 1650 + 240 = 1890, beyond the scroll size of 1700.
    EXPECT_FLOAT_EQ(_list->ScrollPosition(), 1700);
}

TEST_F(RecycledListTest, HorizontalListRunsLeftToRight) {
    _list->SetDirection(RecycledList::Direction::Horizontal);
    _list->SetSpacing(10);
    _list->SetPadding(20, 20);
    _list->ReloadData();
    // 20 + 100, 130 + 100, 240 + 100, 350 ... with a 400 wide viewport.
    ExpectViewsInSight(0, 3);
    EXPECT_EQ(_list->ContentSize(), 20 + 20 * 100 + 19 * 10 + 20);
    RectTransform& third = *RectTransform::Of(_list->GetCellViewAtDataIndex(2)->GetGameObject());
    // Cell 2 starts at 240 and is 100 wide, so its middle is at 290. Across the axis it takes the
    // viewport's full 300.
    EXPECT_EQ(third.AnchoredPosition(), Vector2(290, 0));
    EXPECT_EQ(third.Size(), Vector2(100, 300));
    _list->SetScrollPosition(130);
    ExpectViewsInSight(1, 4);

    // The finger drags it sideways: dragging left scrolls on through the list.
    _list->SetScrollPosition(0);
    _list->GetScrollRect().SetInertia(false);
    _input.Drag({1000, 540}, {850, 540}, 5);
    EXPECT_FLOAT_EQ(_list->ScrollPosition(), 120);
    ExpectViewsInSight(1, 4);
    _input.Drag({1000, 540}, {1000, 700}, 5);
    EXPECT_FLOAT_EQ(_list->ScrollPosition(), 120);
}

TEST_F(RecycledListTest, TheCellsInSightAreThoseWhoseSpanMeetsTheViewWhateverTheSizes) {
    // Sizes cycle through the pattern; empty cells are never in sight, but never hide their neighbours.
    class Sized : public IListDataSource {
    public:
        int32_t GetNumberOfCells(RecycledList&) override { return count; }
        float GetCellViewSize(RecycledList&, int32_t i) override {
            return pattern[static_cast<size_t>(i) % pattern.size()];
        }
        ListCell& GetCellView(RecycledList& list, int32_t, int32_t) override {
            return list.GetCellView("Row");
        }
        int32_t count = 0;
        std::vector<float> pattern;
    };
    struct Case {
        const char* name;
        int32_t count;
        std::vector<float> pattern;
        float spacing;
        float padding;
    };
    const Case cases[] = {
        {"even rows", 40, {100}, 0, 0},
        {"mixed with empty cells", 62, {120, 0, 35, 0, 0, 300, 1}, 0, 0},
        {"spaced and padded", 50, {80, 45, 0, 200}, 12, 30},
        {"overlapping", 50, {60, 25, 140}, -10, 5},
        {"ten thousand", 10000, {44, 0, 90, 17}, 3, 8},
    };
    auto sized = std::make_shared<Sized>();
    _list->SetDataSource(sized);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sized->count = c.count;
        sized->pattern = c.pattern;
        _list->SetSpacing(c.spacing);
        _list->SetPadding(c.padding, c.padding);
        _list->ReloadData();
        // Where each cell runs, laid out as the list promises.
        std::vector<std::pair<float, float>> spans;
        float at = c.padding;
        for (int32_t i = 0; i < c.count; ++i) {
            float size = sized->GetCellViewSize(*_list, i);
            spans.emplace_back(at, at + size);
            at += size + c.spacing;
        }
        // Steps are at least 7 units and grow with the list, which keeps the scan to about 400
        // positions even for ten thousand cells. The loop runs past the end to cover clamping too,
        // so from is read back from the list.
        const float step = std::max(7.0f, _list->ScrollSize() / 400);
        for (float p = 0; p <= _list->ScrollSize() + step; p += step) {
            _list->SetScrollPosition(p);
            const float from = _list->ScrollPosition(), to = from + _list->ViewportSize();
            int32_t first = -1, last = -1;
            for (int32_t i = 0; i < c.count; ++i) {
                auto [start, end] = spans[static_cast<size_t>(i)];
                // Strict on both sides, so a cell that only touches an edge stays out. A cell of
                // size 0 passes when its point lies strictly inside the view.
                if (end > from && start < to) {
                    if (first < 0) first = i;
                    last = i;
                }
            }
            ASSERT_EQ(_list->StartDataIndex(), first) << "at " << from;
            ASSERT_EQ(_list->EndDataIndex(), last) << "at " << from;
            ASSERT_EQ(_list->ActiveCellViews().size(), static_cast<size_t>(last - first + 1));
        }
        _list->JumpToDataIndex(c.count - 1);
        // The last cell has a size in each case, for example 61 % 7 = 5 picks 300, so scrolling to
        // it must bring it into sight.
        EXPECT_EQ(_list->EndDataIndex(), c.count - 1);
    }
}

TEST_F(RecycledListTest, ComponentSourceIsHeldWeakly) {
    class Presenter : public Component, public IListDataSource {
    public:
        int32_t GetNumberOfCells(RecycledList&) override { return 5; }
        float GetCellViewSize(RecycledList&, int32_t) override { return 100; }
        ListCell& GetCellView(RecycledList& list, int32_t, int32_t) override {
            return list.GetCellView("Row");
        }
    };
    GameObject& screen = GetEngine().CreateObject("Screen");
    auto& presenter = screen.AddComponent<Presenter>();
    _list->SetDataSource(presenter);
    _list->ReloadData();
    EXPECT_EQ(_list->NumberOfCells(), 5);
    EXPECT_EQ(_list->EndDataIndex(), 2);

    // Once the presenter is gone the list shows nothing rather than calling a dead object.
    GetEngine().Destroy(screen);
    RunFrames(1);
    _list->ReloadData();
    EXPECT_EQ(_list->NumberOfCells(), 0);
    EXPECT_TRUE(_list->ActiveCellViews().empty());

    auto& notASource = GetEngine().CreateObject("Other").AddComponent<NumberCell>();
    // SetDataSource accepts any Component, so one that is no IListDataSource can only be turned
    // down at run time.
    EXPECT_THROW(_list->SetDataSource(notASource), std::invalid_argument);
}

}  // namespace
}  // namespace engine
