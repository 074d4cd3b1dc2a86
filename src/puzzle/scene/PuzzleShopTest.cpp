#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/dialogs/CommonMessage.h"
#include "devserver/DevServer.h"
#include "devserver/ItemLedger.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "masterdata/testing/MasterRows.h"
#include "masterdata/testing/ShopRows.h"
#include "net/NetworkClient.h"
#include "net/messages/AccountMessages.h"
#include "net/testing/RecordingClientHooks.h"
#include "playerdata/puzzle/BoosterType.h"
#include "playerdata/testing/MasterTables.h"
#include "puzzle/dialog/PauseWindowPresenter.h"
#include "puzzle/dialog/TimeUpDialogPresenter.h"
#include "puzzle/scene/BoosterButton.h"
#include "puzzle/testing/PuzzleSceneFixture.h"
#include "shop/shop/ShopCell.h"
#include "shop/shop/ShopConfirmDialog.h"
#include "shop/shop/ShopPresenter.h"

namespace {

using masterdata::testing::ShopGroupRow;
using masterdata::testing::ShopRow;
using playerdata_testing::Master;
using playerdata_testing::Table;

// A game whose boosters run out, against the stand-in server with this test's account: the shop opens
// over the puzzle on its Booster tab and what is bought there plays on. The client's shop rows are the
// stand-in's boosters (2: hint x3 for 30, 5: extra time x3 for 40) over this fixture's item rows.
class PuzzleShopTest : public puzzle::testing::PuzzleSceneFixture {
protected:
    void SetUp() override {
        // Set before the base set-up runs, so that the choice is already in place when the fixture
        // prepares the game.
        options.server = true;
        PuzzleSceneFixture::SetUp();
        hooks = std::make_unique<Tarka::Network::testing::RecordingClientHooks>();
        auto client = Tarka::Network::NetworkClient::CreatePost(Tarka::Network::ApiName::AccountRegister);
        ASSERT_EQ(Await(client->Send()), Tarka::Network::NetworkClient::RequestResult::Success);
        // The response is needed for its user id, under which the server's ledger keeps the items
        // granted below.
        auto account = client->DeserializeResponse<Tarka::Response::AccountRegister>();
        ASSERT_TRUE(account);
        Server().Items().Grant(account->user_id, 1, 0, 100);
        // The client's count is set by hand next to the grant on the server, since the ledger call
        // does not pass through the client. Both start at 100.
        User().Ruby.SetRuby(100);
        Master().Shop = Table<ShopMaster>(
            {ShopRow{.id = 2, .setting_price = 30, .shop_type = 3, .shop_group_id = 1, .priority = 2},
             ShopRow{.id = 5, .setting_price = 40, .shop_type = 3, .shop_group_id = 4, .priority = 2}});
        // A shop row leads to its reward through shop_group_id, not through the row id: shop row 5
        // points to group 4, which gives item 4 three times. Shop row 2 points to group 1 and
        // gives item 3 three times.
        Master().ShopGroup = Table<ShopGroupMaster>(
            {ShopGroupRow{.id = 1, .shop_group_id = 1, .reward_item_id = 3, .reward_count = 3},
             ShopGroupRow{.id = 5, .shop_group_id = 4, .reward_item_id = 4, .reward_count = 3}});
        // None of the boosters that the shop sells is owned.
        for (const BoosterType type : {BoosterType::Hint, BoosterType::ExtendTime}) {
            const auto id = static_cast<std::int32_t>(type);
            const std::int32_t owned = User().ManagedItem->GetCount(static_cast<std::int32_t>(ItemType::Booster), id);
            // Everything owned is used up, so the counts after a purchase come from the purchase
            // alone. A count of zero needs no call.
            if (owned > 0) User().ManagedItem->Consume(static_cast<std::int32_t>(ItemType::Booster), id, owned);
        }
    }
    void TearDown() override {
        // The hooks are released before the base class takes down the fixture they were created on
        // top of.
        hooks.reset();
        PuzzleSceneFixture::TearDown();
    }

    // Buys the shop row at the index on the shop on top, through its confirmation and the message after.
    void Buy(int32_t index) {
        // The shop is remembered so that the end of the purchase can require this very shop on top
        // again. A failed ASSERT returns only from Buy, and the calling test then goes on to its
        // own checks.
        auto* shop = Top<ShopPresenter>();
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(FinishAnimations());
        // The index is a position in the list, not a shop id. The cast gives null when there is no
        // cell view of this type at that position.
        auto* cell = dynamic_cast<ShopCell*>(shop->View()->GetParts().scroller->GetCellViewAtDataIndex(index));
        ASSERT_NE(cell, nullptr);
        // Rows share their name: the tap lands on the row's own button on screen.
        _input.Tap(engine::testing::InputDriver::ScreenCenterOf(
            *engine::RectTransform::Of(cell->GetParts().purchaseButton->GetGameObject())));
        RunFrames(1);
        ASSERT_NE(Top<ShopConfirmDialog>(), nullptr);
        ASSERT_TRUE(FinishAnimations());
        ASSERT_TRUE(Tap(*Top<ShopConfirmDialog>(), "Purchase"));
        // The confirmation has to close and the request has to finish before the message about the
        // purchase can be expected on top.
        ASSERT_TRUE(RunUntil([] { return Top<ShopConfirmDialog>() == nullptr; }, 200));
        ASSERT_TRUE(WaitUntilIdle());
        ASSERT_NE(Top<CommonMessage>(), nullptr);
        ASSERT_TRUE(Tap(*Top<CommonMessage>(), "Ok"));
        ASSERT_TRUE(RunUntil([shop] { return Top<ShopPresenter>() == shop; }, 200));
        ASSERT_TRUE(FinishAnimations());
    }
    static std::int32_t Boosters(BoosterType type) {
        return User().GetBoosterCount(type);
    }

    std::unique_ptr<Tarka::Network::testing::RecordingClientHooks> hooks;
};

TEST_F(PuzzleShopTest, ATimedOutGameBuysExtraTimeInTheShopAndPlaysOn) {
    Enter(Stage(4, 5));
    ASSERT_TRUE(UntilPlaying());
    // Nothing is tapped here: the game is left to run until its time is up.
    ASSERT_TRUE(RunUntil([&] { return Top<TimeUpDialogPresenter>() != nullptr; }, 600));
    ASSERT_TRUE(FinishAnimations());
    // Kept by reference because the dialog stays alive under the shop; its address is compared
    // once the shop has closed.
    TimeUpDialogPresenter& timeUp = *Top<TimeUpDialogPresenter>();
    EXPECT_EQ(timeUp.View()->GetParts().extendTimeIcon->GetParts().count->GetText(), "x0");

    // The same button has two outcomes in this test: with none owned it opens the shop, and later,
    // with three owned, it spends one.
    ASSERT_TRUE(Tap(timeUp, "UseItem"));
    auto* shop = Top<ShopPresenter>();
    ASSERT_NE(shop, nullptr) << "none owned: the booster shop";
    EXPECT_EQ(shop->Model()->CurrentTab, ShopType::Booster);
    Buy(1);
    EXPECT_EQ(Boosters(BoosterType::ExtendTime), 3);
    // The price of 40 is taken from the 100 rubies of the set-up, which leaves 60.
    EXPECT_EQ(User().Ruby.GetTotal(), 60);
    // The request names the shop row's id: list index 1 was tapped, and 5 is sent.
    EXPECT_EQ(Server().RequestsTo("/shop/buy").back().body, R"({"shop_id":5})");
    ASSERT_TRUE(Tap(*shop, "Close"));
    ASSERT_TRUE(RunUntil([&] { return Top<TimeUpDialogPresenter>() == &timeUp; }, 200));
    // The dialog was opened with x0, so it must have refreshed its count after the purchase.
    EXPECT_EQ(timeUp.View()->GetParts().extendTimeIcon->GetParts().count->GetText(), "x3");
    EXPECT_EQ(Model()->State(), PuzzleGameState::Lose) << "the dialog waits for the player";

    ASSERT_TRUE(FinishAnimations());
    ASSERT_TRUE(Tap(timeUp, "UseItem"));
    ASSERT_TRUE(RunUntil([&] { return Stack().Empty(); }, 200));
    EXPECT_EQ(Model()->State(), PuzzleGameState::Playing) << "back into play";
    // Three were bought and one was used to continue, which leaves two.
    EXPECT_EQ(Boosters(BoosterType::ExtendTime), 2);
}

TEST_F(PuzzleShopTest, AHudBoosterTapWithNoneOwnedOpensTheShopAndABoughtOneIsUsedAfter) {
    Enter(Stage(4, 300));
    ASSERT_TRUE(UntilPlaying());
    BoosterButton& hint = *Hud().HintButton();
    // The button's position is worked out anew for each tap, and the one frame after it lets the
    // tap take effect before the next check.
    const auto tapHint = [&] {
        _input.Tap(engine::testing::InputDriver::ScreenCenterOf(*engine::RectTransform::Of(hint.GetGameObject())));
        RunFrames(1);
    };
    tapHint();
    auto* shop = Top<ShopPresenter>();
    ASSERT_NE(shop, nullptr);
    // The game must not run on while the player is in the shop.
    EXPECT_EQ(Model()->State(), PuzzleGameState::Pause);
    EXPECT_NE(shop->GetTransform().Find("Container/Tabs/Heart/Disable"), nullptr) << "opened from the puzzle";
    Buy(0);
    EXPECT_EQ(Boosters(BoosterType::Hint), 3);
    ASSERT_TRUE(Tap(*shop, "Close"));
    // Closing the shop does not resume the game directly: the pause window comes first, and only
    // its Restart returns the state to Playing.
    ASSERT_TRUE(RunUntil([] { return Top<PauseWindowPresenter>() != nullptr; }, 200));
    ASSERT_TRUE(FinishAnimations());
    ASSERT_TRUE(Tap(*Top<PauseWindowPresenter>(), "Restart"));
    ASSERT_TRUE(RunUntil([&] { return Model()->State() == PuzzleGameState::Playing; }, 200));

    tapHint();
    // The tap that opened the shop earlier now spends one of the three hints, so two are left and
    // no shop appears.
    EXPECT_EQ(Boosters(BoosterType::Hint), 2) << "the bought hint is used";
    EXPECT_EQ(Top<ShopPresenter>(), nullptr);
}

}  // namespace
