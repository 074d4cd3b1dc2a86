/*
 * Drives the shop window through taps and the back key on the real UI stack, and checks what is on
 * screen, in the player's data, in the save and in the requests the development server received.
 * The helpers of ShopScreenTest open the shop, wait for windows to come to rest and find rows,
 * tabs and the dialog on top. A test usually sets up rubies or master rows, opens a tab, taps,
 * waits, and then compares. The waits matter: a window still in its animation is not ready for the
 * next tap, and a purchase is complete only once the server's answer has been handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/CommonMessage.h"
#include "app/dialogs/CommonPopup.h"
#include "app/stack/UIConstant.h"
#include "app/time/DateUtil.h"
#include "devserver/DevServer.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "masterdata/testing/MasterRows.h"
#include "masterdata/testing/ShopRows.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/progression/AchievementSave.h"
#include "shop/shop/ShopCell.h"
#include "shop/shop/ShopConfirmDialog.h"
#include "shop/shop/ShopPresenter.h"
#include "shop/testing/ShopFixture.h"

namespace {

using masterdata::testing::ShopRow;
using masterdata::testing::ShopSaleRow;
using Nimbel::UI::GlobalCanvas;
using playerdata_testing::Master;
using playerdata_testing::Table;

constexpr const char* kWindow = "ShopWindow";

// The shop window as a player uses it, over the stand-in's shop rows: 1 a ruby pack (120 rubies), 2 the
// hint booster (3 for 30), 3 a heart row, 4 the starter bundle (200, once, closed), 5 the extra-time
// booster (3 for 40).
class ShopScreenTest : public shop_testing::ShopFixture {
protected:
    ShopPresenter& Open(ShopType tab) {
        ShopPresenter::OpenShop(tab);
        return Settled();
    }
    ShopPresenter& OpenFromPuzzle(ShopType tab) {
        ShopPresenter::OpenShopFromPuzzle(tab, [this] { ++postHides; });
        return Settled();
    }
    // Runs a frame and lets the opening animation finish, so that the caller gets a window that
    // can be tapped.
    ShopPresenter& Settled() {
        auto* shop = Top<ShopPresenter>();
        EXPECT_NE(shop, nullptr);
        RunFrames(1);
        EXPECT_TRUE(FinishAnimations());
        return *shop;
    }
    static const ShopView::Parts& Window(ShopPresenter& shop) { return shop.View()->GetParts(); }
    static ShopCell& Cell(ShopPresenter& shop, int32_t index) {
        // A recycled list has cells only for rows in sight, so a row further down must be scrolled
        // to before it is asked for.
        auto* cell = dynamic_cast<ShopCell*>(Window(shop).scroller->GetCellViewAtDataIndex(index));
        if (!cell) throw std::logic_error("no cell in sight at that index");
        return *cell;
    }
    static int32_t Rows(ShopPresenter& shop) { return Window(shop).scroller->NumberOfCells(); }
    static std::string Title(ShopPresenter& shop, int32_t index) {
        return Cell(shop, index).GetParts().titleText->GetText();
    }
    ::testing::AssertionResult TapTab(const std::string& tab) { return Tap(kWindow, std::string("Tabs/") + tab); }
    // Rows share their name: the tap lands on the row's own button on screen.
    ::testing::AssertionResult TapPurchase(ShopPresenter& shop, int32_t index) {
        if (!FinishAnimations()) return ::testing::AssertionFailure() << "the top window does not rest";
        engine::Button& button = *Cell(shop, index).GetParts().purchaseButton;
        if (!button.IsInteractable()) return ::testing::AssertionFailure() << "the row's button is not interactable";
        _input.Tap(engine::testing::InputDriver::ScreenCenterOf(*engine::RectTransform::Of(button.GetGameObject())));
        RunFrames(1);
        return ::testing::AssertionSuccess();
    }
    // Throws when another window is on top, since it has to return a reference, and waits until
    // the dialog is at rest so its buttons can be tapped.
    ShopConfirmDialog& Confirmation() {
        auto* dialog = Top<ShopConfirmDialog>();
        if (!dialog) throw std::logic_error("no confirmation on top");
        EXPECT_TRUE(FinishAnimations());
        return *dialog;
    }
    // Answers the confirmation on top and waits until what its answer started has been served.
    bool Answer(const char* button) {
        if (!Tap(TopName(), button)) return false;
        // Two waits in this order: first the dialog has to leave the top, then the request started
        // by the answer has to be finished. Checking the data after the first alone could come too
        // early.
        return RunUntil([] { return Top<ShopConfirmDialog>() == nullptr; }, 200) && WaitUntilIdle();
    }
    // Taps a button of the message or popup on top once it has come in.
    ::testing::AssertionResult TapTop(const char* button) {
        if (!FinishAnimations()) return ::testing::AssertionFailure() << "the top window does not come to rest";
        return Tap(TopName(), button);
    }
    // Waits until the stack holds exactly this many windows: 1 means the shop alone is left, 0
    // that it has gone too.
    bool Closed(int32_t count) {
        return RunUntil([count] { return Stack().Count() == count; }, 200);
    }
    // The current tab is the one whose button cannot be pressed. Names are joined, so two current
    // tabs would fail the comparison instead of hiding behind the first, and no current tab gives
    // an empty string.
    static std::string Selected(ShopPresenter& shop) {
        std::string selected;
        for (const auto& button : Window(shop).tabGroup->Buttons())
            if (!button->Interactable()) selected += button->GetGameObject().Name();
        return selected;
    }

    // Counts over the whole test and is not reset between openings, so the expected values go up
    // by one with each close.
    int postHides = 0;
};

TEST_F(ShopScreenTest, EachTabShowsItsRowsOrTheHeartPanel) {
    ShopPresenter& shop = Open(ShopType::Limited);
    const ShopView::Parts& window = Window(shop);
    EXPECT_EQ(Selected(shop), "LimitedPackage");
    ASSERT_EQ(Rows(shop), 1);
    EXPECT_EQ(Title(shop, 0), "Starter bundle");
    EXPECT_EQ(engine::RectTransform::Of(Cell(shop, 0).GetGameObject())->GetRect().height, 390);
    // The expected text comes from the same formatter the game has, so the test fixes the time of
    // 0 and the words around it, not the time format itself.
    EXPECT_EQ(Cell(shop, 0).GetParts().remainTimeText->GetText(),
              Nimbel::DateUtil::RemainingTimeToString(0, true) + " left")
        << "a package past its close date stays, at no time left";

    ASSERT_TRUE(TapTab("Heart"));
    RunFrames(1);
    EXPECT_EQ(Selected(shop), "Heart");
    EXPECT_TRUE(window.heartLayer->ActiveSelf());
    EXPECT_FALSE(window.scroller->GetGameObject().ActiveSelf());
    // The LocalizeText component only holds the key and value; the finished sentence is read from
    // the Text on the same object.
    EXPECT_EQ(window.heartCostText->GetGameObject().GetComponent<engine::Text>()->GetText(),
              "Refill for 50 rubies");
    EXPECT_EQ(window.heartRecoverText->GetGameObject().GetComponent<engine::Text>()->GetText(),
              "Adds 5 hearts") << "the maximum";

    ASSERT_TRUE(TapTab("Booster"));
    EXPECT_FALSE(window.heartLayer->ActiveSelf());
    EXPECT_TRUE(window.scroller->GetGameObject().ActiveSelf());
    // Rows 2 and 5 of the fixture are the boosters; the other three belong elsewhere.
    ASSERT_EQ(Rows(shop), 2) << "the list reloaded for its tab";
    EXPECT_EQ(Title(shop, 1), "Extra time pack") << "of the same priority: in table order";
    const ShopCell::Parts& booster = Cell(shop, 0).GetParts();
    EXPECT_EQ(booster.titleText->GetText(), "Hint pack");
    EXPECT_EQ(booster.itemAmount->GetText(), "x3");
    EXPECT_EQ(booster.rubyAmount->GetParts().amountText->GetText(), "30");
    EXPECT_FALSE(booster.soldOut->ActiveSelf());
    // There is no sale on this row, so its badge stays hidden.
    EXPECT_FALSE(booster.sale->GetGameObject().ActiveSelf());

    ASSERT_TRUE(TapTab("Ruby"));
    ASSERT_EQ(Rows(shop), 1) << "the heart row (type 4) is never listed";
    EXPECT_EQ(Title(shop, 0), "A handful of rubies");

    // Recycle is always disabled: it only says that it is coming.
    ASSERT_TRUE(TapTab("Recycle"));
    EXPECT_EQ(TopName(), "CommonMessageSmall");
    EXPECT_EQ(TopBody(), "Recycling is coming soon.");
    // The model must keep its tab too, not just the view; otherwise the two would disagree after
    // the message.
    EXPECT_EQ(shop.Model()->CurrentTab, ShopType::Ruby);
    ASSERT_TRUE(TapTop("Ok"));
    ASSERT_TRUE(Closed(1));
    EXPECT_EQ(Selected(shop), "Ruby");

    // The note button shows the legal notice over the shop.
    ASSERT_TRUE(Tap(kWindow, "Note"));
    RunFrames(1);
    EXPECT_EQ(TopName(), "TokuteiShoTorihiki");
    ASSERT_TRUE(TapTop("Ok"));
    ASSERT_TRUE(Closed(1));
}

TEST_F(ShopScreenTest, FromThePuzzleThePuzzlesTabsAreCoveredAndDoNothing) {
    ShopPresenter& shop = OpenFromPuzzle(ShopType::Booster);
    // Walks all the tabs, so it proves both that the three disabled ones are covered and that the
    // other two are not.
    for (const auto& button : Window(shop).tabGroup->Buttons()) {
        const std::string name = button->GetGameObject().Name();
        SCOPED_TRACE(name);
        engine::Transform* cover = button->GetTransform().Find("Disable");
        const bool disabled = name == "LimitedPackage" || name == "Heart" || name == "Recycle";
        ASSERT_EQ(cover != nullptr, disabled);
        if (!cover) continue;
        const engine::RectTransform& rect = *engine::RectTransform::Of(cover->GetGameObject());
        // Anchors at the corners with no size of its own make the cover exactly as large as the
        // tab.
        EXPECT_EQ(rect.AnchorMin(), (engine::Vector2{0, 0}));
        EXPECT_EQ(rect.AnchorMax(), (engine::Vector2{1, 1}));
        EXPECT_EQ(rect.SizeDelta(), (engine::Vector2{0, 0}));
        EXPECT_EQ(cover->GetGameObject().GetComponent<engine::Image>()->GetColor(),
                  (engine::Color{0, 0, 0, 0.5f}));
    }
    ASSERT_TRUE(TapTab("LimitedPackage")) << "the covered tab stays clickable";
    ASSERT_TRUE(TapTab("Heart"));
    EXPECT_EQ(Selected(shop), "Booster");
    // The rows are checked as well as the selected button, because the list could have been
    // reloaded for the tapped tab.
    EXPECT_EQ(Title(shop, 0), "Hint pack");
    ASSERT_TRUE(TapTab("Recycle"));
    EXPECT_EQ(TopBody(), "Recycling is coming soon.");
    // The message has to be at rest before the back key is pressed. The key then closes the
    // message alone and the shop under it stays.
    ASSERT_TRUE(FinishAnimations());
    PressBack();
    ASSERT_TRUE(Closed(1));
    // A tab that is not disabled still switches after the refused taps.
    ASSERT_TRUE(TapTab("Ruby"));
    EXPECT_EQ(Title(shop, 0), "A handful of rubies");

    ASSERT_TRUE(Tap(kWindow, "Close"));
    ASSERT_TRUE(Closed(0));
    // The message closed earlier did not count: the callback belongs to the hiding of the shop.
    EXPECT_EQ(postHides, 1);
    // This opening makes a subscription of its own. If the first one were still firing, the next
    // close would give 3 and not 2.
    OpenFromPuzzle(ShopType::Booster);
    PressBack();
    ASSERT_TRUE(Closed(0));
    EXPECT_EQ(postHides, 2) << "once for each close";

    // Opened on a disabled tab, no tab is current.
    ShopPresenter& onDisabled = OpenFromPuzzle(ShopType::Limited);
    EXPECT_EQ(Selected(onDisabled), "");
    EXPECT_FALSE(Window(onDisabled).heartLayer->ActiveSelf());
    // This point lies outside the window, so the tap reaches the blocker behind it.
    _input.Tap({20, 20});
    ASSERT_TRUE(Closed(0)) << "a tap beside the window closes it";
    EXPECT_EQ(postHides, 3);

    // Before the tutorial is finished neither way opens the shop.
    *User().Tutorial = TutorialSave();
    // A fresh TutorialSave counts as unfinished, so both calls return before they touch the stack.
    ShopPresenter::OpenShop(ShopType::Ruby);
    ShopPresenter::OpenShopFromPuzzle(ShopType::Booster, [this] { ++postHides; });
    EXPECT_TRUE(Stack().Empty());
}

TEST_F(ShopScreenTest, APackageIsSoldOutOnceBoughtAsOftenAsItsLimit) {
    const int64_t now = Nimbel::DateUtil::ServerUnixTime();
    // Listed by priority, highest first.
    Master().Shop = Table<ShopMaster>({
        ShopRow{.id = 23, .setting_price = 10, .shop_type = 1, .priority = 1, .purchase_limit = 0},
        ShopRow{.id = 21, .setting_price = 10, .shop_type = 1, .priority = 3, .purchase_limit = 3,
                .close_date = static_cast<int32_t>(now + 3 * 3600 + 1)},
        ShopRow{.id = 22, .setting_price = 10, .shop_type = 1, .priority = 2, .purchase_limit = 3},
    });
    // Row 21 has been bought two times out of three, which leaves 3 - 2 = 1. Row 22 has been
    // bought three times out of three, which leaves 0 and sells it out.
    User().Shop->AddPackagePurchasedCount(21);
    User().Shop->AddPackagePurchasedCount(21);
    for (int i = 0; i < 3; ++i) User().Shop->AddPackagePurchasedCount(22);
    ShopPresenter& shop = Open(ShopType::Limited);
    ASSERT_EQ(Rows(shop), 3);

    // The table holds 23, 21, 22. Their priorities 1, 3 and 2 turn that into 21, 22, 23 on screen.
    EXPECT_EQ(Title(shop, 0), "shop_21");
    EXPECT_EQ(Title(shop, 1), "shop_22");
    const ShopCell::Parts& twoOfThree = Cell(shop, 0).GetParts();
    EXPECT_FALSE(twoOfThree.soldOut->ActiveSelf());
    EXPECT_EQ(twoOfThree.noteText->GetText(), "1/3 left");
    EXPECT_TRUE(twoOfThree.purchaseButton->Interactable());
    // The close date was set 3 * 3600 + 1 = 10801 seconds after now, and that is the time the row
    // must show.
    EXPECT_EQ(twoOfThree.remainTimeText->GetText(), Nimbel::DateUtil::RemainingTimeToString(3 * 3600 + 1, true) + " left");
    // A package has several contents, so the row shows no single amount.
    EXPECT_FALSE(twoOfThree.itemAmount->GetGameObject().ActiveSelf());

    const ShopCell::Parts& threeOfThree = Cell(shop, 1).GetParts();
    EXPECT_TRUE(threeOfThree.soldOut->ActiveSelf());
    EXPECT_EQ(threeOfThree.noteText->GetText(), "0/3 left");
    EXPECT_FALSE(threeOfThree.purchaseButton->Interactable());
    // Being sold out switches off the info button along with the purchase button.
    EXPECT_FALSE(threeOfThree.infoButton->Interactable());

    // The list is 780 high and a package row 390, so two rows fill it. The third has no cell until
    // the list jumps there.
    Window(shop).scroller->JumpToDataIndex(2);
    RunFrames(1);
    EXPECT_EQ(Title(shop, 2), "shop_23");
    // Cells are reused while scrolling, so the parts are fetched anew here; the references taken
    // above may by now belong to another row.
    const ShopCell::Parts& never = Cell(shop, 2).GetParts();
    EXPECT_TRUE(never.soldOut->ActiveSelf()) << "a limit of 0 is sold out at once";
    EXPECT_FALSE(never.purchaseButton->Interactable());

    // TapPurchase needs the cell of row 0, so the row has to be back in sight first.
    Window(shop).scroller->JumpToDataIndex(0);
    RunFrames(1);
    ASSERT_TRUE(TapPurchase(shop, 0));
    ShopConfirmDialog& confirm = Confirmation();
    // A package gets the dialog for several items, even though this row is still one purchase.
    EXPECT_EQ(TopName(), "ShopConfirmDialogMulti");
    EXPECT_EQ(confirm.GetParts().titleText->GetText(), "Buy shop_21?");
}

TEST_F(ShopScreenTest, ARubyPackShowsItsSaleAndBuysNothing) {
    const int64_t now = Nimbel::DateUtil::ServerUnixTime();
    // The sale runs for another 600 seconds, so it is active while the test looks at the row.
    Master().ShopSale = Table<ShopSaleMaster>(
        {ShopSaleRow{.id = 1, .shop_id = 1, .percentage = 20, .close_date = static_cast<int32_t>(now + 600)}});
    User().Shop->SetPurchasedFirstProducts({"ruby_pack_1"});
    ShopPresenter& shop = Open(ShopType::Ruby);
    const ShopCell::Parts& pack = Cell(shop, 0).GetParts();
    EXPECT_TRUE(pack.sale->GetGameObject().ActiveSelf());
    EXPECT_TRUE(pack.sale->GetParts().digits3->ActiveSelf());
    // 120 rubies and 20% more make 144. That number has three digits, which is why the digits3
    // part is the one shown.
    EXPECT_EQ(pack.sale->GetParts().saleAmount->GetText(), "144");
    EXPECT_TRUE(pack.remainTime->ActiveSelf());
    // On a ruby row with a sale this field carries the percentage instead of a remaining time.
    EXPECT_EQ(pack.remainTimeText->GetText(), "20% more");
    EXPECT_EQ(pack.itemAmount->GetText(), "x120");
    // The sale goes into the bonus: 144 - 100 = 44, while the 100 stays the same.
    EXPECT_EQ(pack.noteText->GetText(), "100 + 44 bonus");
    EXPECT_FALSE(pack.rubyAmount->GetGameObject().ActiveSelf());

    // With plenty of rubies held, a shortage cannot be the reason that no dialog opens.
    HoldRubies(1000);
    ASSERT_TRUE(TapPurchase(shop, 0));
    // A few frames give a dialog or a request the chance to turn up before the test states that
    // there is none.
    RunFrames(5);
    EXPECT_EQ(Stack().Count(), 1);
    EXPECT_TRUE(Server().RequestsTo("/shop/buy").empty());
}

TEST_F(ShopScreenTest, TheConfirmationShowsTheRubiesAfterOrTheWayToTheRubyTab) {
    ShopPresenter& shop = Open(ShopType::Booster);

    // Exactly the price of the hint booster, the lowest amount that is still enough: 30 - 30 = 0.
    HoldRubies(30);
    ASSERT_TRUE(TapPurchase(shop, 0));
    const ShopConfirmDialog::Parts& enough = Confirmation().GetParts();
    EXPECT_EQ(TopName(), "ShopConfirmDialogSingle");
    EXPECT_EQ(enough.titleText->GetText(), "Buy Hint pack?");
    EXPECT_EQ(enough.itemIconSingle->Item(), (ItemData{ItemType::Booster, 1, 3}));
    EXPECT_EQ(enough.purchaseButton->GetGameObject().GetComponentInChildren<engine::Text>()->GetText(),
              "Buy for 30");
    EXPECT_EQ(enough.beforeRuby->GetText(), "30");
    EXPECT_EQ(enough.afterRuby->GetText(), "0");
    // The result reads 0 here and also when rubies are short, so the colour is what tells the two
    // cases apart.
    EXPECT_NE(enough.afterRuby->GetColor(), UIConstant::GetUIColor(UIConstant::UIColor::FontRed));
    EXPECT_TRUE(enough.purchaseButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(enough.rubyPurchaseButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(enough.rubyShortage->ActiveSelf());
    ASSERT_TRUE(TapTop("Cancel"));
    ASSERT_TRUE(Closed(1));

    // Neither the back key nor a tap beside it buys.
    ASSERT_TRUE(TapPurchase(shop, 0));
    // Called for its checks and its wait; the dialog it returns is not needed.
    Confirmation();
    PressBack();
    ASSERT_TRUE(Closed(1));
    ASSERT_TRUE(TapPurchase(shop, 0));
    Confirmation();
    _input.Tap({20, 20});
    ASSERT_TRUE(Closed(1));
    RunFrames(5);
    EXPECT_TRUE(Server().RequestsTo("/shop/buy").empty());

    // One ruby too few: 29 - 30 would be -1, but the dialog shows 0 in red and swaps the purchase
    // button for the one that leads to the ruby tab.
    HoldRubies(29);
    ASSERT_TRUE(TapPurchase(shop, 0));
    const ShopConfirmDialog::Parts& shortOne = Confirmation().GetParts();
    EXPECT_EQ(shortOne.beforeRuby->GetText(), "29");
    EXPECT_EQ(shortOne.afterRuby->GetText(), "0");
    EXPECT_EQ(shortOne.afterRuby->GetColor(), UIConstant::GetUIColor(UIConstant::UIColor::FontRed));
    EXPECT_TRUE(shortOne.rubyShortage->ActiveSelf());
    EXPECT_FALSE(shortOne.purchaseButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(shortOne.rubyPurchaseButton->GetGameObject().ActiveSelf());
    ASSERT_TRUE(TapTop("RubyPurchase"));
    ASSERT_TRUE(Closed(1));
    // The button closes the dialog and switches the tab of the shop already open below, so no
    // second shop is stacked.
    EXPECT_EQ(Selected(shop), "Ruby");
    EXPECT_EQ(Title(shop, 0), "A handful of rubies");
    EXPECT_TRUE(Server().RequestsTo("/shop/buy").empty());
}

TEST_F(ShopScreenTest, ABoughtBoosterIsCountedAndSaved) {
    ShopPresenter& shop = Open(ShopType::Booster);
    HoldRubies(100);

    // A purchase the server refuses applies, counts and saves nothing.
    Server().Script("/shop/buy", devserver::ScriptedReply::Error(400, 2302, "NotEnoughRuby"));
    // The scripted error answers this first purchase only; the second one below gets the server's
    // normal reply.
    ASSERT_TRUE(TapPurchase(shop, 0));
    Confirmation();
    ASSERT_TRUE(Answer("Purchase"));
    // The request did go out, since 100 rubies cover the price of 30. The refusal therefore comes
    // from the server and not from a check in the game.
    EXPECT_EQ(Server().RequestsTo("/shop/buy").size(), 1u);
    EXPECT_EQ(User().ManagedItem->GetCount(static_cast<int32_t>(ItemType::Booster), 1), 0);
    EXPECT_EQ(User().Achievement->BoosterPurchaseCount.GetCount(1), 0);
    // Nothing has been saved in this test yet, so a missing save proves that the refused purchase
    // wrote none.
    EXPECT_EQ(Stored(), nullptr);
    EXPECT_TRUE(rubyUsage.events.empty());
    // The shop is alone on the stack: no message about a completed purchase has appeared.
    EXPECT_EQ(Stack().Count(), 1);

    ASSERT_TRUE(TapPurchase(shop, 0));
    Confirmation();
    ASSERT_TRUE(Answer("Purchase"));
    // One request was refused and one granted, so the last of the two is the one looked at next.
    ASSERT_EQ(Server().RequestsTo("/shop/buy").size(), 2u);
    EXPECT_EQ(Server().RequestsTo("/shop/buy").back().body, R"({"shop_id":2})");
    // 100 held less the price of 30.
    EXPECT_EQ(User().Ruby.GetTotal(), 70) << "the server's total";
    EXPECT_EQ(User().ManagedItem->GetCount(static_cast<int32_t>(ItemType::Booster), 1), 3);
    // The achievement counts boosters, not purchases: one pack of three adds 3.
    EXPECT_EQ(User().Achievement->BoosterPurchaseCount.GetCount(1), 3);
    const auto stored = Stored();
    ASSERT_NE(stored, nullptr) << "saved after the count";
    EXPECT_EQ(stored->Achievement->BoosterPurchaseCount.GetCount(1), 3);
    // A single entry with the row's id and its price, so the refused attempt left no usage behind.
    EXPECT_EQ(rubyUsage.events, (std::vector<shop_testing::RubyUsage>{{RubyUsageType::Shop, 2, 30}}));
    EXPECT_EQ(TopName(), "CommonMessageSmall");
    EXPECT_EQ(TopBody(), "You bought Hint pack.");
    ASSERT_TRUE(TapTop("Ok"));
    ASSERT_TRUE(Closed(1));
    EXPECT_EQ(Selected(shop), "Booster");
}

TEST_F(ShopScreenTest, ABoughtPackageIsCountedSavedAndRedrawnSoldOut) {
    ShopPresenter& shop = Open(ShopType::Limited);
    HoldRubies(250);
    ASSERT_TRUE(TapPurchase(shop, 0));
    const ShopConfirmDialog::Parts& confirm = Confirmation().GetParts();
    // The two icons are boosters 2 and 3, whose counts are checked after the purchase.
    EXPECT_EQ(confirm.iconList->Icons().size(), 2u) << "the package's contents";
    ASSERT_TRUE(Answer("Purchase"));
    EXPECT_EQ(Server().RequestsTo("/shop/buy").back().body, R"({"shop_id":4})");
    // 250 held less the bundle's price of 200.
    EXPECT_EQ(User().Ruby.GetTotal(), 50);
    EXPECT_EQ(User().ManagedItem->GetCount(static_cast<int32_t>(ItemType::Booster), 2), 2);
    EXPECT_EQ(User().ManagedItem->GetCount(static_cast<int32_t>(ItemType::Booster), 3), 2);
    ASSERT_NE(Stored(), nullptr);
    // The bundle may be bought once, so a count of 1 reaches its limit and sells it out. The count
    // is read from the save, where it must survive a restart.
    EXPECT_EQ(Stored()->Shop->GetPackagePurchasedCount(4), 1);
    EXPECT_EQ(User().Achievement->BoosterPurchaseCount.GetCount(2), 0) << "a package is no booster purchase";
    EXPECT_EQ(TopBody(), "You bought Starter bundle.");
    EXPECT_FALSE(Cell(shop, 0).GetParts().soldOut->ActiveSelf()) << "redrawn once the message closes";
    ASSERT_TRUE(TapTop("Ok"));
    ASSERT_TRUE(Closed(1));
    // The cell is asked for again, because the redraw may have given the row another one.
    EXPECT_TRUE(Cell(shop, 0).GetParts().soldOut->ActiveSelf());
    EXPECT_FALSE(Cell(shop, 0).GetParts().purchaseButton->Interactable());
    EXPECT_EQ(rubyUsage.events, (std::vector<shop_testing::RubyUsage>{{RubyUsageType::Shop, 4, 200}}));
}

TEST_F(ShopScreenTest, TheHeartRefillTakesRubiesOnTheServerAndAddsTheMaximum) {
    ShopPresenter& shop = Open(ShopType::Heart);
    // Read before the refill, so the later checks compare with the real starting value.
    const int32_t hearts = User().Heart->CalcCurrentStamina();

    // One ruby below the price, so the popup offers the ruby shop instead of a refill.
    HoldRubies(HeartRecoverGem - 1);
    ASSERT_TRUE(Tap(kWindow, "HeartLayer/Recover"));
    EXPECT_EQ(TopName(), "CommonPopupSmall");
    EXPECT_EQ(TopBody(), "You do not have enough rubies. Go to the ruby shop?");
    ASSERT_TRUE(TapTop("Cancel"));
    ASSERT_TRUE(Closed(1));
    // Cancel leaves the player on the heart tab; Ok, tried next, leads to the ruby tab.
    EXPECT_EQ(Selected(shop), "Heart");
    ASSERT_TRUE(Tap(kWindow, "HeartLayer/Recover"));
    ASSERT_TRUE(TapTop("Ok"));
    ASSERT_TRUE(Closed(1));
    EXPECT_EQ(Selected(shop), "Ruby");
    EXPECT_TRUE(Server().RequestsTo("/heart/recover").empty());

    // Exactly the price, which is enough. The tab must be changed back first, as the popup's Ok
    // left the shop on Ruby.
    HoldRubies(HeartRecoverGem);
    ASSERT_TRUE(TapTab("Heart"));
    ASSERT_TRUE(Tap(kWindow, "HeartLayer/Recover"));
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_EQ(Server().RequestsTo("/heart/recover").size(), 1u);
    // The request names neither price nor hearts.
    EXPECT_EQ(Server().RequestsTo("/heart/recover").front().body, "{}");
    EXPECT_EQ(User().Ruby.GetTotal(), 0);
    // The refill adds to the hearts held and does not stop at the maximum: starting from 5 it
    // gives 10.
    EXPECT_EQ(User().Heart->CalcCurrentStamina(), hearts + 5) << "above the maximum of 5";
    ASSERT_NE(Stored(), nullptr);
    EXPECT_EQ(Stored()->Heart->CalcCurrentStamina(), hearts + 5);
    EXPECT_EQ(TopName(), "CommonMessageSmall");
    EXPECT_EQ(TopBody(), "ハートを回復しました。");
    // The id is 0, unlike the purchases above, which report the id of their shop row.
    EXPECT_EQ(rubyUsage.events,
              (std::vector<shop_testing::RubyUsage>{{RubyUsageType::ShopHeartRecover, 0, HeartRecoverGem}}));
}

}  // namespace
