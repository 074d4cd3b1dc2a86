/*
 * Runs the inventory window on the real stack with items put into the player's save, and checks
 * what it shows after taps, the back key and direct model calls. SetUp adds the item texts, Own
 * changes the counts, and Open brings the window up and lets its animations end. Own has to come
 * before Open, because the model takes the items once, in Init. The tests then read the window
 * through its Parts and through Shown.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/grid/GridCell.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/ManagedItem.h"
#include "shop/inventory/InventoryBoosterCell.h"
#include "shop/inventory/InventoryCell.h"
#include "shop/inventory/InventoryDetail.h"
#include "shop/inventory/InventoryPresenter.h"
#include "shop/testing/ShopScreenFixture.h"
#include "store/ItemType.h"

namespace {

using Nimbel::UI::GlobalCanvas;

constexpr const char* kInventory = "Inventory";

// The inventory window as the player uses it.
class InventoryScreenTest : public shop_testing::ShopScreenFixture {
protected:
    void SetUp() override {
        ShopScreenFixture::SetUp();
        nlohmann::ordered_json texts = nlohmann::ordered_json::object();
        // The texts already loaded are copied first and the test's entries laid over them, so the
        // window's own labels stay in the set that is saved.
        for (const auto& [key, text] : TextManager::Instance().Data()) texts[key] = text;
        texts["item_booster_1"] = "Hint";
        texts["item_booster_desc_1"] = "Shows where one thing hides.";
        texts["icon_material_7"] = "Wood";
        texts["icon_material_8"] = "Stone";
        // Unlike the booster's description, this key has no id: the materials share one text.
        texts["icon_material_desc"] = "Used to build.";
        // A fatal failure here keeps the test body from running, so no test goes on without its
        // texts.
        ASSERT_TRUE(TextManager::Instance().SaveAndUpdate(texts.dump(), "en", "en"));
    }
    // Add changes the count by the given amount, so a negative count takes items away.
    static void Own(ItemType type, std::int32_t id, std::int32_t count) {
        User().ManagedItem->Add(static_cast<std::int32_t>(type), id, count);
    }
    InventoryPresenter& Open() {
        auto& window = Stack().Open<InventoryPresenter>(GlobalCanvas::Prefabs().Inventory);
        RunFrames(1);
        // EXPECT rather than ASSERT, because a fatal assertion can stand only in a function that
        // returns void.
        EXPECT_TRUE(FinishAnimations());
        return window;
    }
    static const InventoryView::Parts& Window(InventoryPresenter& window) {
        return window.View()->GetParts();
    }
    // What the window shows: "list", "grid" or "empty".
    static std::string Shown(InventoryPresenter& window) {
        const InventoryView::Parts& parts = Window(window);
        // The words are joined without a separator: list and grid active together would give
        // "listgrid" and fail every comparison below.
        std::string shown;
        if (parts.scroller->GetGameObject().ActiveSelf()) shown += "list";
        if (parts.scrollerMulti->GetGameObject().ActiveSelf()) shown += "grid";
        if (parts.emptyContents->ActiveSelf()) shown += "empty";
        return shown;
    }
};

// Booster 3 goes from 1 to 0 and drops out, so one row is left, booster 1 with its count of 2.
TEST_F(InventoryScreenTest, ItOpensOnTheOwnedBoostersWhichTakeNoTaps) {
    Own(ItemType::Booster, 1, 2);
    Own(ItemType::Booster, 3, 1);
    Own(ItemType::Booster, 3, -1);  // used up
    InventoryPresenter& window = Open();
    EXPECT_EQ(window.Model()->CurrentTab(), InventoryModel::TabType::Booster);
    EXPECT_EQ(Shown(window), "list");
    EXPECT_FALSE(Window(window).tabGroup->GetButton("Booster")->IsInteractable()) << "the tab is marked";
    engine::RecycledList& list = *Window(window).scroller;
    ASSERT_EQ(list.NumberOfCells(), 1);
    auto* row = dynamic_cast<InventoryBoosterCell*>(list.GetCellViewAtDataIndex(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetParts().title->GetText(), "Hint");
    EXPECT_EQ(row->GetParts().description->GetText(), "Shows where one thing hides.");
    EXPECT_EQ(row->GetParts().itemIcon->Item(), (ItemData{ItemType::Booster, 1, 2}));
    // The height is written out as a number, so a change of BoosterCellHeight has to be made here
    // too.
    EXPECT_EQ(engine::RectTransform::Of(row->GetGameObject())->GetRect().height, 210);
    std::vector<engine::Button*> buttons;
    row->GetGameObject().GetComponentsInChildren(buttons, true);
    EXPECT_TRUE(buttons.empty()) << "a booster row has nothing to tap";
}

TEST_F(InventoryScreenTest, EmptyTabsShowTheNoticeAndTheEventTabIsAlwaysEmpty) {
    // With a material owned, the notice on opening shows that emptiness is judged by the current
    // tab and not by the whole inventory.
    Own(ItemType::Material, 7, 3);
    InventoryPresenter& window = Open();
    EXPECT_EQ(Shown(window), "empty") << "no boosters";
    ASSERT_TRUE(Tap(kInventory, "Tabs/Event"));
    EXPECT_EQ(window.Model()->CurrentTab(), InventoryModel::TabType::Event);
    EXPECT_EQ(Shown(window), "empty");
}

TEST_F(InventoryScreenTest, MaterialsAreAGridWhoseIconsOpenTheirDetail) {
    // A count other than zero lists a material: 3 and -2 stay, while 1 - 1 = 0 goes, which leaves
    // ids 7 and 8.
    Own(ItemType::Material, 7, 3);
    Own(ItemType::Material, 8, -2);  // owed: still listed
    Own(ItemType::Material, 9, 1);
    Own(ItemType::Material, 9, -1);  // none: not listed
    InventoryPresenter& window = Open();
    ASSERT_TRUE(Tap(kInventory, "Tabs/Material"));
    EXPECT_EQ(Shown(window), "grid");
    const GridCellIndex& grid = *window.Model()->Grid();
    EXPECT_EQ(grid.GridCount, 6);
    EXPECT_EQ(grid.CellSize, (engine::Vector2{180, 180}));
    // One cell of the recycled list is a whole grid row, so data index 0 holds both materials.
    auto* row = dynamic_cast<GridCell*>(Window(window).scrollerMulti->GetCellViewAtDataIndex(0));
    ASSERT_NE(row, nullptr);
    // Places in the row without an item are inactive and are passed over, or their ids would be
    // collected too.
    std::vector<std::int32_t> shown;
    for (std::int32_t i = 0; i < row->Count(); ++i)
        if ((*row)[i].GetGameObject().ActiveSelf())
            shown.push_back(dynamic_cast<InventoryCell&>((*row)[i]).GetParts().icon->Item().Id);
    EXPECT_EQ(shown, (std::vector<std::int32_t>{7, 8}));
    const auto x = [&](std::int32_t i) {
        return engine::RectTransform::Of((*row)[i].GetGameObject())->AnchoredPosition().x;
    };
    EXPECT_FLOAT_EQ(x(1) - x(0), 196) << "180 and a margin of 16";

    auto& wood = dynamic_cast<InventoryCell&>((*row)[0]);
    // A tap on the screen, not a call of ShowItemDetail, so the subscription made in
    // GridCellInstantiated is tested as well.
    _input.Tap(engine::testing::InputDriver::ScreenCenterOf(
        *engine::RectTransform::Of(wood.TouchArea()->GetGameObject())));
    RunFrames(1);
    ASSERT_TRUE(FinishAnimations());
    InventoryDetail* detail = Top<InventoryDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetParts().title->GetText(), "Wood");
    EXPECT_EQ(detail->GetParts().description->GetText(), "Used to build.");
    EXPECT_EQ(detail->GetParts().count->GetText(), "3");
    EXPECT_EQ(NameOf(detail->GetParts().iconImage->Image()->GetSprite()),
              NameOf(wood.GetParts().icon->GetParts().icon->Image()->GetSprite()));
    PressBack();
    // Back closes the detail alone: the very window opened above has to be on top again.
    ASSERT_TRUE(RunUntil([&] { return Top<InventoryPresenter>() == &window; }, 120));
}

TEST_F(InventoryScreenTest, AnUnknownTabNameKeepsTheTabWhileTheBarMarksIt) {
    Own(ItemType::Material, 7, 3);
    InventoryPresenter& window = Open();
    ASSERT_TRUE(Tap(kInventory, "Tabs/Material"));
    // Called on the model directly, since no button has this name to tap. The tab stays Material,
    // but the bar is given "Seasonal" and finds no button to mark, so all three can be tapped.
    window.Model()->ChangeTab("Seasonal");
    EXPECT_EQ(window.Model()->CurrentTab(), InventoryModel::TabType::Material);
    EXPECT_EQ(Shown(window), "grid");
    for (const char* tab : {"Booster", "Material", "Event"})
        EXPECT_TRUE(Window(window).tabGroup->GetButton(tab)->IsInteractable())
            << tab << ": no tab bears the name";

    ASSERT_TRUE(FinishAnimations());
    ASSERT_TRUE(Tap(kInventory, "Close"));
    // The empty stack shows that the window was taken off it and not merely hidden.
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
}

}  // namespace
