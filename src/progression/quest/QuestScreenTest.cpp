/*
 * Drives the quest window through taps and the back key against a development server, and checks
 * what the player sees, what is sent and what is saved. A test usually sets the server's item
 * counts or completed quests, opens the window and waits for its status sync, then acts on rows by
 * their position in the list. Open records the opener's callbacks, so tests can tell what was
 * handed over and whether the window had left the stack by then. Item counts have to be set before
 * opening or followed by a reload, as rows copy them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/CommonMessage.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/UITemplates.h"
#include "devserver/DevServer.h"
#include "devserver/ItemLedger.h"
#include "devserver/ProgressionSides.h"
#include "devserver/QuestSide.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "masterdata/testing/MasterRows.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/progression/QuestSave.h"
#include "playerdata/puzzle/SpotSave.h"
#include "progression/quest/QuestCell.h"
#include "progression/quest/QuestPresenter.h"
#include "progression/testing/ProgressionServerFixture.h"
#include "shop/reward/RewardDialog.h"

namespace {

using masterdata::testing::SpotRow;
using Nimbel::UI::GlobalCanvas;

constexpr int32_t kMaterial = static_cast<int32_t>(ItemType::Material);
constexpr int32_t kDecoProduction = static_cast<int32_t>(ItemType::DecoProduction);

// The quest window as a player uses it, against the stand-in's quests: quest 1 (group 0, 1 rope) releases
// spot 2 and group 2, whose quest 2 (2 ropes, 1 paint) pays deco 1 and quest 3 (2 paint) the production
// deco 1; quest 4 (group 0, 1 paint) pays 10 rubies.
class QuestScreenTest : public progression_testing::ProgressionServerFixture {
protected:
    void SetUp() override {
        ProgressionServerFixture::SetUp();
        User().Spot->AddSpot(1);
    }

    // Sets the server's counts and takes them over on the device.
    void Hold(int32_t kind, int32_t id, int32_t count) {
        Ledger().Grant(userId, kind, id, count);
        ASSERT_TRUE(Await(User().ManagedItem->Sync()));
    }

    // Both callbacks note the stack's count as they run, which shows whether the pop came first.
    // The wait ends at the status request or at a popup, since a failed upload sends no such
    // request; Settle then lets the reply take effect.
    QuestPresenter& Open() {
        auto& window =
            Stack().Open<QuestPresenter>(GlobalCanvas::Prefabs().QuestWindow, [this](QuestPresenter& q) {
                q.OnGetProductionDeco = [this](int32_t id) {
                    decos.push_back(id);
                    stackAtCallback = Stack().Count();
                };
                q.Show([this](int32_t spot) {
                    seeks.push_back(spot);
                    stackAtCallback = Stack().Count();
                });
            });
        // Until the sync has sent its status request, or the client has told of a failure before it.
        EXPECT_TRUE(RunUntilServed(
            [&] { return !Server().RequestsTo("/quest/status").empty() || !hooks->popups.empty(); }));
        Settle();
        return window;
    }
    static const QuestView::Parts& Window(QuestPresenter& window) { return window.View()->GetParts(); }
    // The index is a position in the list, not a quest id, and it needs a live cell view: without
    // one the cast gives null and this throws.
    static QuestCell& Cell(QuestPresenter& window, int32_t index) {
        auto* cell = dynamic_cast<QuestCell*>(Window(window).scroller->GetCellViewAtDataIndex(index));
        if (!cell) throw std::logic_error("no quest cell at " + std::to_string(index));
        return *cell;
    }
    // Reads the ids from the cells rather than from the model, so it also proves that the list was
    // redrawn.
    static std::vector<int32_t> Shown(QuestPresenter& window) {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < Window(window).scroller->NumberOfCells(); ++i)
            ids.push_back(Cell(window, i).QuestId());
        return ids;
    }
    // A tap at the middle of a button of a row: rows share their names, so a path would find the first.
    ::testing::AssertionResult TapOn(engine::Button& button) {
        // A disabled button fails here with its reason instead of as a tap that did nothing.
        if (!button.IsInteractable()) return ::testing::AssertionFailure() << "not interactable";
        _input.Tap(
            engine::testing::InputDriver::ScreenCenterOf(*engine::RectTransform::Of(button.GetGameObject())));
        RunFrames(1);
        return ::testing::AssertionSuccess();
    }
    // Taps a row's receive button and waits for the reward dialog.
    RewardDialog& Complete(QuestPresenter& window, int32_t index) {
        EXPECT_TRUE(TapOn(*Cell(window, index).GetParts().receiveButton.Get()));
        Settle();
        // The cast also fails when something else is on top, such as an error message, and the
        // helper throws rather than hand back a wrong dialog.
        auto* reward = Top<RewardDialog>();
        if (!reward) throw std::logic_error("no reward dialog");
        return *reward;
    }
    void CloseTop() {
        auto* top = dynamic_cast<engine::Component*>(Stack().Top());
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(Tap(*top, dynamic_cast<CommonMessage*>(Stack().Top()) ? "Ok" : "Close"));
        Settle();
    }

    std::vector<int32_t> decos;
    std::vector<int32_t> seeks;
    // Starts at 0, so a check for 0 proves something only next to a filled decos or seeks.
    std::size_t stackAtCallback = 0;
};

TEST_F(QuestScreenTest, TheSyncUploadsFirstThenTakesTheServersListAndAddsTheReleasedSpots) {
    User().ManagedItem->Add(kMaterial, 1, 1);  // a change of the device, not uploaded yet
    // The device claims three cleared quests and the server two, one of which, 99, has no row.
    // Quest 1 is the one that must bring spot 2.
    User().Quest->UpdateClearedQuest({4, 2, 1});
    devserver::Quests(Server()).SetCompleted(userId, {1, 99});
    QuestPresenter& window = Open();

    std::vector<std::string> paths;
    for (const auto& request : Server().Requests()) paths.push_back(request.path);
    // The order matters as well as the set: the local rope goes up before the status is asked.
    EXPECT_EQ(paths, (std::vector<std::string>{"/item/update", "/quest/status"}));
    EXPECT_EQ(User().Quest->ClearedQuests(), (std::vector<int32_t>{1, 99})) << "shorter, and still taken";
    EXPECT_TRUE(User().Spot->HasSpot(2));
    EXPECT_EQ(User().Spot->GetProgress(2).Level, 1);
    EXPECT_TRUE(User().Spot->IsNewSpot(2));
    EXPECT_EQ(User().Spot->ReleasedSpotCount(), 2) << "the unknown quest 99 is skipped";
    auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Quest->ClearedQuests(), (std::vector<int32_t>{1, 99}));
    // Quest 1 is cleared and opens 2 and 3; quest 4 is offered again because the server does not
    // list it.
    EXPECT_EQ(Shown(window), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_FALSE(Window(window).noQuests->ActiveSelf());
    EXPECT_EQ(Top<QuestPresenter>(), &window) << "no message";
}

TEST_F(QuestScreenTest, AFailedUploadSendsNoStatusAndLeavesTheListEmpty) {
    User().ManagedItem->Add(kMaterial, 1, 1);
    User().Quest->UpdateClearedQuest({4});
    // The refused upload ends the routine before its status request and before the rebuild, so no
    // row is built and the local cleared list stays as it was.
    Server().Refuse("/item/update");
    QuestPresenter& window = Open();
    EXPECT_EQ(hooks->popups.size(), 1u) << "the client's own message";

    EXPECT_TRUE(Server().RequestsTo("/quest/status").empty());
    EXPECT_EQ(Window(window).scroller->NumberOfCells(), 0);
    EXPECT_EQ(User().Quest->ClearedQuests(), std::vector<int32_t>{4});
}

TEST_F(QuestScreenTest, RowsShowTheirItemsHeldAndShortAndTheBackKeyCloses) {
    // Quest 7 asks for five items while a row has four slots; the fifth, 9 of item 403, is not
    // held at any point. Quest 8 has no reward item and releases spot 3.
    playerdata_testing::Master().Quest = playerdata_testing::Table<QuestMaster>(
        {QuestMaster(7, 1, 0, {301, 302, 401, 402, 403}, {3, 5, 1, 1, 9}, 101, 10, 0, 0),
         QuestMaster(8, 1, 0, {302}, {1}, 0, 0, 3, 0)});
    Hold(kMaterial, 1, 3);
    Hold(kMaterial, 2, 2);
    Hold(static_cast<int32_t>(ItemType::Booster), 1, 1);
    Hold(static_cast<int32_t>(ItemType::Booster), 2, 1);
    User().Quest->AddNewQuest(8);
    QuestPresenter& window = Open();

    ASSERT_EQ(Shown(window), (std::vector<int32_t>{7, 8}));
    const QuestCell::Parts& row = Cell(window, 0).GetParts();
    EXPECT_EQ(engine::RectTransform::Of(Cell(window, 0).GetGameObject())->GetRect().height, 340);
    ASSERT_EQ(row.requestCells.size(), 4u);
    struct Slot {
        std::string amount;
        bool seek;
        bool enough;
    };
    const Slot expected[] = {{"3 / 3", false, true},
                             {"<color=#ffb7b7>2</color> / 5", true, false},
                             {"1 / 1", false, true},
                             {"1 / 1", false, true}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const RequestCell::Parts& slot = row.requestCells[i]->GetParts();
        EXPECT_TRUE(slot.normalCell->ActiveSelf());
        EXPECT_EQ(slot.amount->GetText(), expected[i].amount);
        EXPECT_EQ(slot.seekButton->GetGameObject().ActiveSelf(), expected[i].seek);
        EXPECT_EQ(slot.enough->ActiveSelf(), expected[i].enough);
    }
    EXPECT_FALSE(row.receiveButton->Interactable()) << "paint is short";
    EXPECT_FALSE(row.newMark->ActiveSelf());
    EXPECT_TRUE(row.itemReward->GetGameObject().ActiveSelf());
    EXPECT_FALSE(row.spotReward->ActiveSelf());

    const QuestCell::Parts& spotRow = Cell(window, 1).GetParts();
    EXPECT_TRUE(spotRow.newMark->ActiveSelf());
    EXPECT_TRUE(spotRow.spotReward->ActiveSelf()) << "a spot release pays no item";
    EXPECT_FALSE(spotRow.itemReward->GetGameObject().ActiveSelf());
    EXPECT_TRUE(spotRow.requestCells[1]->GetParts().emptyCell->ActiveSelf());
    EXPECT_FALSE(spotRow.requestCells[1]->GetParts().normalCell->ActiveSelf());
    EXPECT_TRUE(spotRow.receiveButton->Interactable());

    // The fifth item is neither shown nor counted: with the first four held the row may be completed.
    Hold(kMaterial, 2, 5);
    // Hold changes the player's items, not the built rows, so the button follows after a reload.
    window.Model()->ReloadData();
    EXPECT_TRUE(Cell(window, 0).GetParts().receiveButton->Interactable());

    PressBack();
    ASSERT_TRUE(RunUntil([&] { return Stack().Count() == 0; }, 120));
}

TEST_F(QuestScreenTest, ACompletionPaysWhatTheServerSettlesAndOpensTheQuestsOfItsGroup) {
    Hold(kMaterial, 1, 1);
    // Gives spot 2 a location to open, which leads to the dialog text naming both.
    spotDrops.releasedLocations[2] = 1;
    QuestPresenter& window = Open();
    // Quests 2 and 3 wait for quest 1, so position 0 is quest 1 and position 1 is quest 4.
    ASSERT_EQ(Shown(window), (std::vector<int32_t>{1, 4}));
    UserManager::Instance().UpdateQuestNotification();
    ASSERT_TRUE(UserManager::Instance().Notification->Quest().Value()) << "the rope is in hand";

    RewardDialog& reward = Complete(window, 0);
    const auto sent = Server().RequestsTo("/quest/complete");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(sent[0].body), nlohmann::json({{"quest_id", 1}}));
    EXPECT_TRUE(reward.GetParts().spotReward->ActiveSelf());
    EXPECT_EQ(reward.GetParts().spotDesc->GetText(), "Fish market is open, and with it Old Harbour!");
    EXPECT_EQ(User().ManagedItem->GetCount(kMaterial, 1), 0) << "the server's count";
    EXPECT_EQ(User().Quest->ClearedQuests(), std::vector<int32_t>{1});
    EXPECT_TRUE(User().Spot->HasSpot(2));
    EXPECT_FALSE(UserManager::Instance().Notification->Quest().Value()) << "nothing more is in hand";
    auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Quest->ClearedQuests(), std::vector<int32_t>{1});
    // The spot is stored after the cleared quest, by the second save, in ShowReward.
    EXPECT_TRUE(stored->Spot->HasSpot(2));

    CloseTop();
    ASSERT_NE(Top<CommonMessage>(), nullptr);
    EXPECT_EQ(TopName(), "CommonMessage");
    EXPECT_EQ(Top<CommonMessage>()->GetParts().title->GetText(), "New quests");
    EXPECT_EQ(TopBody(), "2 new quests have arrived!");
    EXPECT_EQ(User().Quest->NewQuests(), (std::vector<int32_t>{2, 3}));
    // The list is rebuilt when this message closes, so the new rows are checked after it.
    CloseTop();
    EXPECT_EQ(Shown(window), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_TRUE(Cell(window, 0).GetParts().newMark->ActiveSelf());

    // An item reward that opens nothing: the list is rebuilt without a message.
    Hold(kMaterial, 2, 1);
    // One paint is enough for quest 4, at position 2, though not for quest 3, which asks for 2.
    window.Model()->ReloadData();
    RewardDialog& rubies = Complete(window, 2);
    EXPECT_TRUE(rubies.GetParts().itemReward->ActiveSelf());
    EXPECT_EQ(User().Ruby.GetTotal(), 10);
    CloseTop();
    EXPECT_EQ(Top<QuestPresenter>(), &window);
    EXPECT_EQ(Shown(window), (std::vector<int32_t>{2, 3}));
    // The marks on 2 and 3 were cleared by the check for quest 4, which opened nothing.
    EXPECT_TRUE(User().Quest->NewQuests().empty());
}

TEST_F(QuestScreenTest, AFailedCompletionChangesNothing) {
    Hold(kMaterial, 2, 1);
    QuestPresenter& window = Open();
    // The request is answered with status 400, so the routine ends before it touches items, quests
    // or spots.
    Server().Script(Tarka::Network::ApiName::QuestComplete, devserver::ScriptedReply::Error(400, 2153));
    ASSERT_TRUE(TapOn(*Cell(window, 1).GetParts().receiveButton.Get()));
    Settle();
    EXPECT_EQ(hooks->popups.size(), 1u);
    EXPECT_EQ(Top<QuestPresenter>(), &window);
    EXPECT_TRUE(User().Quest->ClearedQuests().empty());
    EXPECT_EQ(User().ManagedItem->GetCount(kMaterial, 2), 1);
    EXPECT_EQ(Shown(window), (std::vector<int32_t>{1, 4}));
}

TEST_F(QuestScreenTest, TheReviewPromptTakesThePlaceOfTheNewQuestMessage) {
    // Spots 1, 3 and 11 owned with spot 1 a default one: the release of spot 2 makes 3 beyond it.
    User().Spot->AddSpot(3);
    User().Spot->AddSpot(11);
    Hold(kMaterial, 1, 1);
    QuestPresenter& window = Open();
    RewardDialog& reward = Complete(window, 0);
    EXPECT_EQ(reward.GetParts().spotDesc->GetText(), "A new spot is open: Fish market!") << "no location";
    // Checked with the reward dialog still open, since in this case the list does not wait for it
    // to close.
    EXPECT_EQ(Shown(window), (std::vector<int32_t>{2, 3, 4})) << "rebuilt at once";
    CloseTop();
    EXPECT_EQ(TopName(), GlobalCanvas::Prefabs().ReviewDialog);
    EXPECT_TRUE(User().Quest->NewQuests().empty()) << "no new-quest check";
}

TEST_F(QuestScreenTest, AProductionDecoClosesTheWindowAndGoesToTheOpener) {
    // The status sync replaces the device's list by the server's, so the server has to know quest
    // 1 for 2 and 3 to be offered.
    devserver::Quests(Server()).SetCompleted(userId, {1});
    User().Quest->UpdateClearedQuest({1});
    Hold(kMaterial, 2, 2);
    QuestPresenter& window = Open();
    ASSERT_EQ(Shown(window), (std::vector<int32_t>{2, 3, 4}));
    // Position 1 is quest 3, whose 2 paint are held.
    Complete(window, 1);
    EXPECT_EQ(User().ManagedItem->GetCount(kDecoProduction, 1), 1);
    EXPECT_TRUE(User().ProductionDeco->Productions().contains(1));
    CloseTop();
    // Closing the reward sends the deco signal, which hides and pops the window without another
    // tap.
    ASSERT_TRUE(RunUntil([&] { return Stack().Count() == 0; }, 120));
    EXPECT_EQ(decos, std::vector<int32_t>{1});
    EXPECT_EQ(stackAtCallback, 0u) << "after the pop";
}

TEST_F(QuestScreenTest, ASeekTakesThePlayerToAnEverydaySpotOnly) {
    // Spot 1 counts as an everyday spot with open_day 1; spot 11, with open_day 2, does not.
    playerdata_testing::Master().Spot =
        playerdata_testing::Table<SpotMaster>({SpotRow{.id = 1, .location_id = 1, .open_day = 1},
                                               SpotRow{.id = 11, .location_id = 1, .open_day = 2}});
    QuestPresenter& window = Open();
    const auto seek = [&](int32_t spot) {
        // Item 301 is the rope that quest 1 asks for first. None is held, so its slot offers the
        // seek button.
        spotDrops.dropSpots[301] = spot;
        window.Model()->ReloadData();
        return TapOn(*Cell(window, 0).GetParts().requestCells[0]->GetParts().seekButton.Get());
    };

    // 0 stands for no dropping spot and 11 for one bound to a day; both must give the same message
    // and leave the opener uncalled.
    for (int32_t spot : {0, 11}) {
        SCOPED_TRACE(spot);
        ASSERT_TRUE(seek(spot));
        Settle();
        EXPECT_EQ(TopBody(), "No spot you can play drops this item yet.");
        EXPECT_EQ(TopName(), "CommonMessageSmall");
        CloseTop();
    }
    EXPECT_TRUE(seeks.empty());

    ASSERT_TRUE(seek(1));
    ASSERT_TRUE(RunUntil([&] { return Stack().Count() == 0; }, 120));
    EXPECT_EQ(seeks, std::vector<int32_t>{1});
    EXPECT_EQ(stackAtCallback, 0u);
}

}  // namespace
