/*
 * Checks item icons, list layout and treasure cells on real engine objects. The fixture makes one
 * shared root on first use and gives each list its own name below it; Grid supplies round sizes so
 * that expected positions can be worked out by hand. Layout reads the placed cells back in list
 * order, and tests compare them exactly. The timed test advances the engine until a task ends and
 * measures the scaled time that passed.
 */
#include "shop/reward/ItemIconList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stack/UIConstant.h"
#include "app/text/TextManager.h"
#include "engine/core/Engine.h"
#include "engine/task/Task.h"
#include "engine/ui/RectTransform.h"
#include "shop/reward/DropItemListIcon.h"
#include "shop/reward/ItemIcon.h"
#include "shop/testing/RewardFixture.h"

namespace {

// Lists and icons in one test share the root, so what a test creates stays beside its later
// objects until the test ends.
class ItemDisplayTest : public shop_testing::RewardFixture {
protected:
    engine::GameObject& Root() {
        // Made on first use, so the object is created only once a test asks for it. It hangs under
        // the UI stack's canvas object and has a fixed size of 1000 by 600.
        if (!_root) {
            _root = &GetEngine().CreateObject("Root", &Nimbel::UI::GlobalCanvas::UIStack().GetTransform());
            engine::RectTransform::Ensure(*_root).SetSizeDelta({1000, 600});
        }
        return *_root;
    }
    ItemIconList& List(ItemIconList::Parts settings, float width = 1000, bool scrolling = false) {
        // The counter keeps the names distinct when a test makes several lists. The width matters
        // to Left alignment and to the scrolling list's choice of movement; the height is the same
        // for all.
        ItemIconList& list = ItemIconList::Create(Root(), "List" + std::to_string(++_lists), {width, 400},
                                                  std::move(settings), scrolling);
        return list;
    }
    static ItemIconList::Parts Grid(int32_t columns, ItemIconList::Alignment alignment,
                                    float paddingLeft = 0) {
        // Margin 10 makes the step from cell to cell 110 in a single row and 90 once several rows
        // are needed. Every expected position below rests on these two steps.
        return {.iconSize = 100,
                .iconSizeMulti = 80,
                .margin = 10,
                .alignment = alignment,
                .paddingLeft = paddingLeft,
                .maxColumns = columns};
    }
    static void Fill(ItemIconList& list, int count) {
        // Ids and counts differ from cell to cell, starting at id 100 with count 1.
        for (int i = 0; i < count; ++i) list.AddItem({ItemType::Material, 100 + i, i + 1});
    }
    struct Placed {
        float x, y, size;
        // Exact comparison of floats works here because the sizes and margins chosen give
        // whole-number positions, which a float holds without rounding.
        bool operator==(const Placed&) const = default;
    };
    static std::vector<Placed> Layout(const ItemIconList& list) {
        std::vector<Placed> placed;
        for (DropItemListIcon* cell : list.Icons()) {
            // Used without a null check: the list's own layout ensures a RectTransform on each
            // cell it places. Only the width of the size is read, as the list makes cells square.
            const auto* rect = engine::RectTransform::Of(cell->GetGameObject());
            placed.push_back({rect->AnchoredPosition().x, rect->AnchoredPosition().y, rect->SizeDelta().x});
        }
        return placed;
    }

private:
    engine::GameObject* _root = nullptr;
    int _lists = 0;
};

// One item: its count as "ui_item_count", coloured by its value where the template says so, and the
// picture over the whole cell once the count is hidden.
TEST_F(ItemDisplayTest, AnItemIconShowsItsCountAndColoursAStockOfNoneRed) {
    // The values sit on both sides of the rule that 0 or less is red. In the last row the colour
    // is a filler, since a plain icon is compared with its own colour from before.
    const struct {
        bool changeColor;
        int32_t count;
        engine::Color color;
    } cases[] = {
        {true, 0, UIConstant::GetUIColor(UIConstant::UIColor::FontRed)},
        {true, -2, UIConstant::GetUIColor(UIConstant::UIColor::FontRed)},
        {true, 1, UIConstant::GetUIColor(UIConstant::UIColor::White)},
        {false, 0, engine::Color()},
    };
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.changeColor ? " coloured" : " plain"));
        ItemIcon& icon = ItemIcon::Create(Root(), "Icon" + std::to_string(++made), {120, 120}, c.changeColor);
        // Read before SetItem, so that the plain icon can be shown to keep its label colour and
        // not merely to end up with some expected one.
        const engine::Color before = icon.GetParts().count->GetColor();
        icon.SetItem(ItemType::Booster, 2, c.count);
        EXPECT_EQ(icon.GetParts().count->GetText(), TextManager::ReplaceWithKey("ui_item_count", "count", c.count));
        EXPECT_EQ(icon.GetParts().count->GetColor(), c.changeColor ? c.color : before);
        EXPECT_EQ(NameOf(icon.GetParts().icon->Image()->GetSprite()), "clock");
        EXPECT_EQ(icon.Item(), (ItemData{ItemType::Booster, 2, c.count}));
    }

    ItemIcon& hidden = ItemIcon::Create(Root(), "Hidden", {120, 120});
    auto* picture = engine::RectTransform::Of(hidden.GetParts().icon->GetGameObject());
    // Establishes that the picture starts above the count's base; otherwise the later check for
    // {0, 0} would prove nothing.
    EXPECT_NE(picture->AnchorMin(), (engine::Vector2{0, 0}));
    hidden.SetHideCount();
    EXPECT_FALSE(hidden.GetParts().textBase->ActiveSelf());
    // The label itself is not switched off. It disappears because its parent, the base, is
    // inactive, hence the check on the hierarchy.
    EXPECT_FALSE(hidden.GetParts().count->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(picture->AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(picture->AnchorMax(), (engine::Vector2{1, 1}));
}

// Positions of the grid: one row of the full size, or rows of the smaller size half a step above and
// below the middle, each centred on its own count; with Left the rows start at the padding.
TEST_F(ItemDisplayTest, TheGridPlacesEveryCellExactly) {
    using Alignment = ItemIconList::Alignment;
    // In the 7-cell case the step is 90. The first row of four spans 350, so its first centre is
    // at -175 + 40 = -135; the remaining three span 260 and start at -130 + 40 = -90. In the
    // 10-cell case six cells remain, spanning 530, which gives -265 + 40 = -225 for both later
    // rows. Columns of 0 stand for the default, so those cases stay in one row.
    const struct {
        const char* name;
        int count;
        int32_t columns;
        Alignment alignment;
        float paddingLeft;
        std::vector<Placed> placed;
    } cases[] = {
        {"5 in one row, centred", 5, 0, Alignment::Center, 0,
         {{-220, 0, 100}, {-110, 0, 100}, {0, 0, 100}, {110, 0, 100}, {220, 0, 100}}},
        {"5 in one row from the padding", 5, 0, Alignment::Left, 30,
         {{-420, 0, 100}, {-310, 0, 100}, {-200, 0, 100}, {-90, 0, 100}, {20, 0, 100}}},
        {"7 in rows of 4", 7, 4, Alignment::Center, 0,
         {{-135, 45, 80}, {-45, 45, 80}, {45, 45, 80}, {135, 45, 80}, {-90, -45, 80}, {0, -45, 80},
          {90, -45, 80}}},
        // Later rows centre on the count after the first row, however many rows that makes.
        {"10 in rows of 4", 10, 4, Alignment::Center, 0,
         {{-135, 45, 80}, {-45, 45, 80}, {45, 45, 80}, {135, 45, 80}, {-225, -45, 80}, {-135, -45, 80},
          {-45, -45, 80}, {45, -45, 80}, {-225, -135, 80}, {-135, -135, 80}}},
        {"4 in rows of 4 need one row", 4, 4, Alignment::Center, 0,
         {{-165, 0, 100}, {-55, 0, 100}, {55, 0, 100}, {165, 0, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, since cells would otherwise add up from one case to the next.
        ItemIconList& list = List(Grid(c.columns, c.alignment, c.paddingLeft));
        Fill(list, c.count);
        EXPECT_EQ(Layout(list), c.placed);
    }
    // The setting of 0 must come back as the default and not as 0.
    EXPECT_EQ(List(Grid(0, Alignment::Center)).MaxColumns(), ItemIconList::DefaultMaxColumns);
}

// A scrolling list is one row of the full size from the content's left edge; it bounces only when the
// row is wider than the view, and starts at the left.
TEST_F(ItemDisplayTest, AScrollingListIsOneRowThatBouncesOnlyWhenWiderThanItsView) {
    // The alignment given here has no effect on a scrolling list, whose cells are placed from the
    // left edge regardless.
    ItemIconList::Parts settings = Grid(0, ItemIconList::Alignment::Center);
    ItemIconList& narrow = List(settings, 1000, true);
    Fill(narrow, 3);
    EXPECT_EQ(Layout(narrow), (std::vector<Placed>{{50, 0, 100}, {160, 0, 100}, {270, 0, 100}}));
    // Three cells of 100 with two margins of 10 between them: 320, well inside the view of 1000,
    // so the movement is clamped.
    EXPECT_FLOAT_EQ(narrow.Container()->GetRect().width, 320);
    EXPECT_EQ(narrow.GetParts().scroller->GetMovementType(), engine::ScrollRect::MovementType::Clamped);

    // The same row of 320 now exceeds a view of 300, so only the view's width accounts for the
    // different movement.
    ItemIconList& wide = List(settings, 300, true);
    Fill(wide, 3);
    EXPECT_FLOAT_EQ(wide.Container()->GetRect().width, 320);
    EXPECT_EQ(wide.GetParts().scroller->GetMovementType(), engine::ScrollRect::MovementType::Elastic);
    // Scrolls to the far end first, so that the return to 0 after the next item is visible.
    wide.GetParts().scroller->SetHorizontalNormalizedPosition(1);
    wide.AddItem({ItemType::Material, 9, 1});
    EXPECT_FLOAT_EQ(wide.GetParts().scroller->HorizontalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(Layout(wide).back().size, 100) << "never the smaller size";
}

// What the result screen does with the row: a present, a box, one leaving the layout, and a clear.
TEST_F(ItemDisplayTest, CellsArePresentsBoxesOrItemsAndLeaveTheLayoutOrTheListAsAsked) {
    ItemIconList::Parts settings = Grid(0, ItemIconList::Alignment::Center);
    // Applies to cells from AddItem only. The present hides its count by its own rule, and the box
    // below keeps its count in spite of this setting.
    settings.hideCount = true;
    ItemIconList& list = List(settings);
    DropItemListIcon& item = list.AddItem({ItemType::Material, 3, 2});
    EXPECT_FALSE(item.GetParts().itemIcon->GetParts().textBase->ActiveSelf()) << "the list hides counts";

    DropItemListIcon& present = list.AddPresent();
    EXPECT_EQ(present.Item(), (ItemData{ItemType::Present, 0, 1}));
    EXPECT_FALSE(present.GetParts().itemIcon->GetParts().textBase->ActiveSelf());
    EXPECT_EQ(NameOf(present.GetParts().itemIcon->GetParts().icon->Image()->GetSprite()), "present");

    DropItemListIcon& box = list.AddTreasure({ItemType::Booster, 1, 1});
    EXPECT_TRUE(box.IsTreasure());
    EXPECT_EQ(box.Item(), (ItemData{ItemType::Booster, 1, 1}));
    // An unopened box shows its treasure picture in place of the item, although the cell already
    // knows which item it holds.
    EXPECT_FALSE(box.GetParts().itemIcon->GetGameObject().ActiveSelf());
    EXPECT_TRUE(box.GetParts().treasure->GetGameObject().ActiveSelf());
    EXPECT_EQ(NameOf(box.GetParts().treasure->Image()->GetSprite()), "treasure");
    EXPECT_TRUE(box.GetParts().itemIcon->GetParts().textBase->ActiveSelf()) << "a box keeps its count";

    const std::vector<Placed> three = Layout(list);
    ASSERT_EQ(three.size(), 3u);
    list.RemoveLast();
    // Three cells stood at -110, 0 and 110. The two that remain are centred again at -55 and 55,
    // while the removed box keeps its old 110.
    EXPECT_EQ(Layout(list), (std::vector<Placed>{{-55, 0, 100}, {55, 0, 100}}));
    const auto* left = engine::RectTransform::Of(box.GetGameObject());
    EXPECT_EQ(left->AnchoredPosition().x, three[2].x) << "the removed cell stays where it was";

    // The list no longer refers to the box, so this separate reference is what shows whether the
    // object itself was destroyed.
    engine::Ref<DropItemListIcon> kept(box);
    list.Clear();
    // One frame passes before the checks, so that destruction requested by Clear has taken effect.
    RunFrames(1);
    EXPECT_TRUE(list.Icons().empty());
    EXPECT_FALSE(kept) << "Clear destroys every cell, also one out of the layout";
    EXPECT_EQ(list.Container()->GetTransform().ChildCount(), 0u);
}

// The fades run over their duration from their start value; the box opens through its animation and
// 500 ms more, or stops at once when cancelled; closing hides the item and fades out in 0.5 s.
TEST_F(ItemDisplayTest, TheCellFadesAndTheBoxOpensOrClosesOnTime) {
    ItemIconList& list = List(Grid(0, ItemIconList::Alignment::Center));
    DropItemListIcon& cell = list.AddItem({ItemType::Material, 3, 2});
    engine::CanvasGroup& group = *cell.GetParts().canvasGroup;
    // Returns the scaled time a task takes. The limit passed to RunUntil makes a task that never
    // completes fail the check and not hang the test.
    const auto seconds = [this](const engine::Task<void>& task) {
        const double start = GetEngine().GetTime().ScaledTime();
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 600));
        return GetEngine().GetTime().ScaledTime() - start;
    };

    engine::Task<void> in = cell.FadeIn(0.4f);
    // Read before any frame has run: the call itself must set the starting alpha, or the cell
    // would flash at its old value.
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    // Timing is checked to within two frames of a sixtieth of a second, because a task can only
    // complete on a frame.
    EXPECT_NEAR(seconds(in), 0.4, 2.0 / 60);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    engine::Task<void> out = cell.FadeOut(0.2f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    EXPECT_NEAR(seconds(out), 0.2, 2.0 / 60);
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    // Back to visible, since the fade out left the alpha at 0 and Hide would otherwise have
    // nothing to change.
    group.SetAlpha(1);
    cell.Hide();
    EXPECT_FLOAT_EQ(group.Alpha(), 0);

    DropItemListIcon& box = list.AddTreasure({ItemType::Booster, 1, 1});
    engine::Animator& animator = *box.GetParts().animator;
    // The animator is off until the box is opened, so the opening does not play merely because the
    // cell was added.
    EXPECT_FALSE(animator.Enabled());
    engine::Task<void> open = box.AsyncOpenTreasure(engine::CancellationToken::None());
    EXPECT_TRUE(animator.Enabled());
    // The opening state plays 0.6 s; then half a second with the item shown.
    EXPECT_NEAR(seconds(open), 0.6 + 0.5, 3.0 / 60);
    EXPECT_TRUE(box.GetParts().itemIcon->GetGameObject().ActiveSelf());
    EXPECT_FALSE(box.GetParts().treasure->GetGameObject().ActiveSelf());

    DropItemListIcon& early = list.AddTreasure({ItemType::Booster, 1, 1});
    engine::CancellationSource cancel;
    engine::Task<void> stopped = early.AsyncOpenTreasure(cancel.Token());
    // Five frames are far less than the 1.1 s a full opening takes, so completion after the cancel
    // can only come from the token.
    RunFrames(5);
    cancel.Cancel();
    RunFrames(2);
    EXPECT_TRUE(stopped.IsCompleted()) << "the token ends the wait at once";

    DropItemListIcon& closed = list.AddTreasure({ItemType::Booster, 1, 1});
    // The item and the alpha are put into the shown state first, so that closing has something to
    // hide and to fade.
    closed.GetParts().itemIcon->GetGameObject().SetActive(true);
    closed.GetParts().canvasGroup->SetAlpha(1);
    engine::Task<void> close = closed.AsyncCloseTreasure(engine::CancellationToken::None());
    // The item disappears with the call itself; only the fade takes time.
    EXPECT_FALSE(closed.GetParts().itemIcon->GetGameObject().ActiveSelf());
    EXPECT_NEAR(seconds(close), 0.5, 2.0 / 60);
    EXPECT_FLOAT_EQ(closed.GetParts().canvasGroup->Alpha(), 0);
}

}  // namespace
