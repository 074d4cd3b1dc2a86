/*
 * Checks the challenge model against a development server whose replies can be scripted, using the
 * user's real save, item store and notification badges. The fixture subscribes to the model's four
 * streams before anything runs, so each test compares what was published, and in what order, with
 * the rows the model then holds. A test puts user data in place, awaits a load or starts a claim,
 * runs the engine until the server has answered, and then looks at the rows, the saved file, the
 * server's ledger and the window on top. Loading has to follow each change of user data, because
 * rows are built only then.
 */
#include "progression/challenge/ChallengeModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/dialogs/CommonMessage.h"
#include "app/testing/TopWindow.h"
#include "devserver/DevServer.h"
#include "devserver/ItemLedger.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/InputDriver.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/progression/AchievementSave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "playerdata/title/NotificationSave.h"
#include "progression/challenge/ChallengeTab.h"
#include "progression/testing/ProgressionFixture.h"

namespace {

using RequestResult = ChallengeModel::RequestResult;
using TabType = ChallengeTab::TabType;
using Tarka::Network::ApiName;

// The item store and the server's ledger key items by the number of their kind, so the enumerators
// are cast once here.
constexpr int32_t kBooster = static_cast<int32_t>(ItemType::Booster);
constexpr int32_t kTicket = static_cast<int32_t>(ItemType::Ticket);

// Names match by exact case: "Daily" finds its tab, while "daily", an empty name and an absent one
// fall back to Achievement. The mapping therefore has an answer for any of these inputs and
// reports no error.
TEST(ChallengeTabTest, NamesAndTypesMapBothWays) {
    const struct {
        std::optional<std::string_view> name;
        TabType type;
    } names[] = {{"Daily", TabType::Daily},           {"Weekly", TabType::Weekly},
                 {"Event", TabType::Event},           {"Achievement", TabType::Achievement},
                 {"daily", TabType::Achievement},     {"", TabType::Achievement},
                 {std::nullopt, TabType::Achievement}};
    for (const auto& c : names)
        EXPECT_EQ(ChallengeTab::NameToTabType(c.name), c.type) << c.name.value_or("none");
    EXPECT_EQ(ChallengeTab::TabTypeToName(TabType::Daily), "Daily");
    EXPECT_EQ(ChallengeTab::TabTypeToName(TabType::Weekly), "Weekly");
    EXPECT_EQ(ChallengeTab::TabTypeToName(TabType::Event), "Event");
    EXPECT_EQ(ChallengeTab::TabTypeToName(TabType::Achievement), "Achievement");
    // A type cast from a bare number gets the same fallback as an unknown name.
    EXPECT_EQ(ChallengeTab::TabTypeToName(static_cast<TabType>(7)), "Achievement");
}

// Records what the model publishes and gives the tests shared helpers for slots, messages and
// rewards. The helpers that read rows go through the model's current tab, so they change it.
class ChallengeModelTest : public progression_testing::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        // 1 January 2024 is a Monday, so at 0:00 both the day and the week have just begun: 86400
        // seconds remain for daily rows and 604800 for weekly ones.
        At(2024, 1, 1, 0);
        model = std::make_shared<ChallengeModel>();
        // Subscribed before any test calls Init, so that the first publication, made while the
        // lists are still empty, is recorded too.
        watching.push_back(
            model->OnChangeTab().Subscribe([this](const std::string& tab) { tabs.push_back(tab); }));
        watching.push_back(
            model->OnReloadData().Subscribe([this](bool hasRows) { reloads.push_back(hasRows); }));
        watching.push_back(
            model->OnReceivedReward().Subscribe([this](int32_t index) { received.push_back(index); }));
        watching.push_back(model->OnOpenReward().Subscribe([this] { ++opened; }));
    }
    void TearDown() override {
        // The model goes first, which ends its running flows while the fixture they work with is
        // still up.
        model.reset();
        ProgressionFixture::TearDown();
    }

    // Holds the four subscriptions for the life of the fixture; their handlers write into the
    // record fields below.
    std::vector<engine::Subscription> watching;

    // The current tab's rows by challenge id.
    std::vector<int32_t> Ids(TabType tab) {
        // GetData returns only the current tab's rows, so the tab has to be switched first. The
        // switch stays in force afterwards and adds an entry to both tabs and reloads, which is
        // why tests clear those records after calling this.
        model->ChangeTab(ChallengeTab::TabTypeToName(tab));
        std::vector<int32_t> ids;
        for (const ChallengeCellData& row : model->GetData()) ids.push_back(row.DataId);
        return ids;
    }
    void Load() { Await(model->LoadStatus()); }
    // Today's daily slots: a puzzle clear of spot 1 (row 1), experience (row 2) and a clear with 30 s
    // left (row 6, group 1); this week's: treasures (3), clears of spot 2 (7) and trunks (8, group 1).
    void DrawnSets(int32_t clearsOfSpot1 = 0, int32_t experience = 0) {
        // One midnight stamps both sets, since this day also starts the week.
        const std::string midnight = std::to_string(LocalMidnight(2024, 1, 1));
        // A slot reads as challenge id, spot (0 when it has none), count so far and slot index,
        // then two flags. The slot index is what a row returns as DataIndex: challenge 6 has index
        // 2 here, wherever its row is listed.
        SetSlots("[[[1, 1, " + std::to_string(clearsOfSpot1) + ", 0, false, false], [2, 0, " +
                 std::to_string(experience) + ", 1, false, false], [6, 0, 0, 2, false, false]], " + midnight +
                 ", [[3, 0, 0, 0, false, false], [7, 2, 0, 1, false, false], [8, 0, 0, 2, false, false]], " +
                 midnight + "]");
    }
    // Presses Ok on the message on top and waits for it to leave. It returns false when no message
    // is on top or the click did not land.
    bool CloseTopMessage() {
        auto* message = Top<CommonMessage>();
        if (!message) return false;
        // The opening animation has to end before the button is pressed.
        FinishAnimations();
        const bool clicked = _input.ClickButton(ButtonPath(TopName(), "Ok"));
        RunUntil([] { return Top<CommonMessage>() == nullptr; }, 120);
        return clicked;
    }
    void FinishAnimations() { RunUntil(Nimbel::UI::testing::TopWindowAtRest, 120); }
    // For the dialog "CommonMessage" and the button "Ok" this gives
    // "GlobalCanvas/SafeArea/Container/CommonMessage/Container/Ok".
    static std::string ButtonPath(const std::string& dialog, const std::string& button) {
        return "GlobalCanvas/SafeArea/Container/" + dialog + "/Container/" + button;
    }
    engine::testing::InputDriver _input;

    // What the rewards of total 4 (a booster), daily 1 (rubies) and weekly 8 (a ticket) are held as.
    static std::pair<int32_t, int32_t> RewardItem(int32_t challengeId) {
        // The pair is item kind and item id. Ids other than 4 and 1 take the ticket's pair, so a
        // new claim case needs its own branch here and in RewardOf.
        if (challengeId == 4) return {kBooster, 2};
        if (challengeId == 1) return {static_cast<int32_t>(ItemType::Ruby), 0};
        return {kTicket, 1};
    }
    // Daily 1 pays five rubies; the other two rewards are a single item.
    static int32_t RewardOf(int32_t challengeId) { return challengeId == 1 ? 5 : 1; }
    static int32_t Held(int32_t challengeId) {
        const auto [kind, id] = RewardItem(challengeId);
        // Rubies have a counter of their own on the user, apart from the item store.
        if (kind == static_cast<int32_t>(ItemType::Ruby)) return User().Ruby.GetTotal();
        return User().ManagedItem->GetCount(kind, id);
    }
    // The server's count for the same reward, to set against Held. The ledger's keys are text, and
    // a kind or item without an entry counts as 0, so both levels are checked before the number is
    // read.
    int32_t LedgerHeld(int32_t challengeId) {
        const auto [kind, id] = RewardItem(challengeId);
        const auto set = Server().Items().ItemSet(userId);
        const auto& contents = set["contents"];
        const std::string k = std::to_string(kind), i = std::to_string(id);
        return contents.contains(k) && contents[k].contains(i) ? contents[k][i].get<int32_t>() : 0;
    }

    std::shared_ptr<ChallengeModel> model;
    std::vector<std::string> tabs;
    // One flag for each publication, true when the current tab had rows.
    std::vector<bool> reloads;
    std::vector<int32_t> received;
    int opened = 0;
};

// Init publishes twice: at once with the empty Daily list, then again when the background load has
// rebuilt the rows.
TEST_F(ChallengeModelTest, ItOpensOnTheDailyTabWithNothingListedUntilTheListsAreLoaded) {
    DrawnSets();
    User().ManagedItem->Add(kBooster, 1, 1);  // the upload comes first, over the network
    model->Init();
    EXPECT_EQ(tabs, std::vector<std::string>{"Daily"});
    EXPECT_EQ(reloads, std::vector<bool>{false});
    EXPECT_EQ(model->CurrentTab(), TabType::Daily);
    // The second entry in tabs marks the end of the load, which redraws the current tab once its
    // upload has been answered.
    ASSERT_TRUE(RunUntilServed([&] { return tabs.size() == 2; }));
    EXPECT_EQ(tabs.back(), "Daily");
    EXPECT_EQ(reloads, (std::vector<bool>{false, true}));
    EXPECT_EQ(Server().RequestsTo("/item/update").size(), 1u);

    model->ChangeTab("Event");
    EXPECT_EQ(model->CurrentTab(), TabType::Event);
    EXPECT_EQ(reloads.back(), false) << "the Event tab lists nothing";
    EXPECT_EQ(tabs.back(), "Event");
    model->ChangeTab("Unknown");
    EXPECT_EQ(model->CurrentTab(), TabType::Achievement);
}

// Follows the same user data through several loads: the order of rows, their texts and remaining
// times, a total that stays reached, and slots that leave once received.
TEST_F(ChallengeModelTest, RowsComeInTheOrderOfTheirTabAndHideWhatWasReceived) {
    DrawnSets(0, 105);
    Load();
    // Totals by priority, then id; the chain's second link waits for the first to be received.
    EXPECT_EQ(Ids(TabType::Achievement), (std::vector<int32_t>{4, 5}));
    // The group-1 slot first, then the group-0 slots in set order.
    EXPECT_EQ(Ids(TabType::Daily), (std::vector<int32_t>{6, 1, 2}));
    EXPECT_EQ(Ids(TabType::Weekly), (std::vector<int32_t>{8, 3, 7}));

    model->ChangeTab("Daily");
    // This refers to the model's own row, which the next load replaces, so the checks on it come
    // before that load.
    const ChallengeCellData& experience = model->GetData()[2];
    EXPECT_EQ(experience.ProgressText(), "105/100") << "a slot's count passes its target";
    // The ratio is 105 / 100; the check asks only for a full bar, so a value capped at 1 would
    // pass as well.
    EXPECT_GE(experience.Progress(), 1.0f);
    EXPECT_TRUE(experience.IsClear());
    // The row stands third but its slot index is 1: the group-1 slot moved to the front of the
    // list without changing any index.
    EXPECT_EQ(experience.DataIndex, 1);
    EXPECT_EQ(experience.Description, "Gain 100 experience");
    EXPECT_EQ(model->GetData()[1].Description, "Clear Boathouse 2 times");
    EXPECT_EQ(model->GetData()[0].Description, "Clear a stage with 30 seconds left");
    EXPECT_EQ(experience.RemainTime, 86400);
    model->ChangeTab("Weekly");
    EXPECT_EQ(model->GetData()[0].RemainTime, 7 * 86400) << "until the next Monday";
    // The size does not depend on the row; the list is created only because the call takes one.
    auto& list = GetEngine().CreateObject("List").AddComponent<engine::RecycledList>();
    EXPECT_EQ(model->GetCellViewSize(list, 0), 190);
    EXPECT_EQ(model->GetCellViewSize(list, 2), 190);

    // Reached once, the streak's fall does not take it back: the count shows the target.
    User().Achievement->PuzzleClearCount.IncrementCount(1, 1);
    User().Achievement->PuzzleClearCount.IncrementCount(1, 1);
    User().Achievement->PuzzleClearCount.IncrementCount(1, 1);
    // Three clears of spot 1 meet the target of 3, and this call records total 4 as reached. The
    // counters are then replaced by empty ones, so the row can show 3/3 only from that record.
    UserManager::Instance().UpdateAchievementStatus();
    *User().Achievement = AchievementSave();
    // At 23:00:01, 59 minutes and 59 seconds are left until midnight, which is 3599 seconds.
    At(2024, 1, 1, 23, 0, 1);
    Load();
    model->ChangeTab("Achievement");
    const ChallengeCellData& boathouse = model->GetData()[0];
    EXPECT_EQ(boathouse.DataId, 4);
    EXPECT_EQ(boathouse.ProgressText(), "3/3");
    EXPECT_TRUE(boathouse.IsClear());
    EXPECT_TRUE(boathouse.IsBeginnerChallenge);
    EXPECT_EQ(boathouse.HintId, 4);
    // A total has no deadline, so its remaining time is 0.
    EXPECT_EQ(boathouse.RemainTime, 0);
    model->ChangeTab("Daily");
    EXPECT_EQ(model->GetData()[0].RemainTime, 3599) << "taken when the rows were built";

    // Received slots leave the list; a set whose slots are all received shows the notice.
    User().ChallengeDaily->SetCompleteChallengeDaily(ChallengeIntervalType::Daily, 0);
    // The second argument is the slot index: 0 and 2 are challenges 1 and 6, which leaves
    // challenge 2 with index 1.
    User().ChallengeDaily->SetCompleteChallengeDaily(ChallengeIntervalType::Daily, 2);
    Load();
    EXPECT_EQ(Ids(TabType::Daily), (std::vector<int32_t>{2}));
    User().ChallengeDaily->SetCompleteChallengeDaily(ChallengeIntervalType::Daily, 1);
    // Ids left Daily as the current tab, so the next load publishes for it, and the cleared record
    // then holds that one flag alone.
    reloads.clear();
    Load();
    EXPECT_EQ(reloads, std::vector<bool>{false});
}

// Slot 0 is marked received after the first load, so a rebuild would drop the list from three rows
// to two. Three rows at the end show that the failed upload stopped the rebuild.
TEST_F(ChallengeModelTest, AFailedUploadLeavesTheListsAsTheyWere) {
    DrawnSets();
    Load();
    model->ChangeTab("Daily");
    User().ChallengeDaily->SetCompleteChallengeDaily(ChallengeIntervalType::Daily, 0);
    // The local item change makes LoadStatus upload first, and that request meets the scripted
    // error.
    User().ManagedItem->Add(kBooster, 1, 1);
    Server().Script("/item/update", devserver::ScriptedReply::Error(500, 9999));
    tabs.clear();
    Await(model->LoadStatus());
    EXPECT_TRUE(tabs.empty());
    EXPECT_EQ(model->GetData().size(), 3u);
}

// The claim, for each outcome the server can give: what is sent, what is marked and applied, what is
// saved and what the player is shown.
TEST_F(ChallengeModelTest, AClaimsOutcomeDecidesWhatChangesAndWhatIsSaved) {
    enum class Outcome { Success, AlreadyReceived, OtherError, Dropped };
    struct Case {
        const char* name;
        TabType tab;
        int32_t row;  // the row of the tab's list
        Outcome outcome;
        const char* path;
        int32_t challengeId;
    };
    // Rows are positions in the sorted list: daily challenge 1 is at row 1 because the group-1
    // slot 6 comes before it. Path and id are what the server should receive for that row.
    const Case cases[] = {
        {"a total", TabType::Achievement, 0, Outcome::Success, "/challenge/receive/total", 4},
        {"a daily slot", TabType::Daily, 1, Outcome::Success, "/challenge/receive/daily", 1},
        {"a weekly slot", TabType::Weekly, 0, Outcome::Success, "/challenge/receive/weekly", 8},
        {"received already", TabType::Achievement, 0, Outcome::AlreadyReceived, "/challenge/receive/total",
         4},
        {"received already, a slot", TabType::Daily, 1, Outcome::AlreadyReceived, "/challenge/receive/daily",
         1},
        {"another server error", TabType::Achievement, 0, Outcome::OtherError, "/challenge/receive/total", 4},
        {"a dropped connection", TabType::Daily, 1, Outcome::Dropped, "/challenge/receive/daily", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so windows and requests left by the previous case are
        // cleared before its data is set up again.
        Nimbel::UI::GlobalCanvas::UIStack().Clear();
        Server().ClearRequests();
        *User().Achievement = AchievementSave();
        *User().Challenge = ChallengeSave();
        for (int i = 0; i < 3; ++i) User().Achievement->PuzzleClearCount.IncrementCount(1, 1);
        UserManager::Instance().UpdateAchievementStatus();  // total 4 reached
        // Daily 1 and weekly 8 finished.
        SetSlots("[[[1, 1, 2, 0, true, false], [2, 0, 0, 1, false, false], [6, 0, 0, 2, false, false]], " +
                 std::to_string(LocalMidnight(2024, 1, 1)) + ", [[8, 0, 2, 2, true, false]], " +
                 std::to_string(LocalMidnight(2024, 1, 1)) + "]");
        NotificationSave& notices = *UserManager::Instance().Notification;
        // Lights the badges from the reached total and the two finished slots, so that a claim has
        // something to put out.
        notices.UpdateChallengeNotification(*User().Challenge, *User().ChallengeDaily);
        notices.SetQuest(true);  // no quest: the claim puts it out
        ASSERT_TRUE(User().Save());
        // The save is kept both decoded and as raw bytes: one shows whether its content changed,
        // the other whether the file was written at all.
        const std::shared_ptr<UserSave> before = Stored();
        const std::vector<uint8_t> bytesBefore = engine::PersistentData::Read(SaveName::UserSave).data;
        Load();
        model->ChangeTab(ChallengeTab::TabTypeToName(c.tab));
        ASSERT_GT(model->GetData().size(), static_cast<size_t>(c.row));
        ASSERT_EQ(model->GetData()[static_cast<size_t>(c.row)].DataId, c.challengeId);
        // Taken before the claim, because the slot is looked up by its index afterwards.
        const int32_t slotIndex = model->GetData()[static_cast<size_t>(c.row)].DataIndex;
        received.clear();
        opened = 0;
        const int32_t heldBefore = Held(c.challengeId);
        const int32_t ledgerBefore = LedgerHeld(c.challengeId);

        // A success needs no script: the server then handles the claim itself and pays into its
        // ledger. Scripted replies pay nothing.
        if (c.outcome == Outcome::AlreadyReceived)
            Server().Script(c.path, devserver::ScriptedReply::Error(400, 2142, "ChallengeAlreadyCompleted"));
        if (c.outcome == Outcome::OtherError)
            Server().Script(c.path, devserver::ScriptedReply::Error(400, 2141, "UnknownChallenge"));
        if (c.outcome == Outcome::Dropped) Server().Script(c.path, devserver::ScriptedReply::Dropped());

        model->ReceiveReward(c.row);
        // ReceiveReward returns without waiting, so the test runs until the connecting state ends,
        // then two more frames before checking.
        ASSERT_TRUE(RunUntilServed([&] { return !Nimbel::UI::GlobalCanvas::IsConnecting(); }));
        RunFrames(2);

        const auto requests = Server().RequestsTo(c.path);
        ASSERT_EQ(requests.size(), 1u);
        // Only the challenge id is sent; the slot index stays on the client, where it finds the
        // slot to mark.
        EXPECT_EQ(requests[0].body, "{\"challenge_id\":" + std::to_string(c.challengeId) + "}");
        const bool marked = c.outcome == Outcome::Success || c.outcome == Outcome::AlreadyReceived;
        // Applied to both the live user and the stored save. Totals are looked up by challenge id,
        // slots by slot index.
        const auto isReceived = [&](const UserSave& user) {
            if (c.tab == TabType::Achievement) return user.Challenge->IsReceived(c.challengeId);
            const auto& set = c.tab == TabType::Daily ? user.ChallengeDaily->DailyProgresses()
                                                      : user.ChallengeDaily->WeeklyProgresses();
            for (const auto& slot : set)
                if (slot.Index() == slotIndex) return slot.Completed();
            return false;
        };
        EXPECT_EQ(isReceived(User()), marked);
        const std::shared_ptr<UserSave> after = Stored();
        ASSERT_TRUE(after);
        EXPECT_EQ(isReceived(*after), marked) << "what was marked is saved";
        const bool rewritten = engine::PersistentData::Read(SaveName::UserSave).data != bytesBefore;
        // A dropped connection still leads to a write, though the content checked below is the
        // same as before. Equal content can thus have different bytes, which is why the two are
        // compared separately.
        EXPECT_EQ(rewritten, c.outcome != Outcome::OtherError);
        if (c.outcome == Outcome::Dropped || c.outcome == Outcome::OtherError) {
            EXPECT_EQ(engine::codec::Serializer::Serialize(*after),
                      engine::codec::Serializer::Serialize(*before));
        }

        // The item store is the server's item set after a success, and untouched otherwise.
        const bool paid = c.outcome == Outcome::Success;
        EXPECT_EQ(Held(c.challengeId), paid ? LedgerHeld(c.challengeId) : heldBefore);
        // For daily 1 a success raises the ledger by 5 rubies; the other outcomes leave it as it
        // was.
        EXPECT_EQ(LedgerHeld(c.challengeId), ledgerBefore + (paid ? RewardOf(c.challengeId) : 0));

        if (c.outcome == Outcome::Success) {
            // The badges after the claim: the claimed kind goes out, the quest badge is recomputed.
            EXPECT_EQ(notices.AchievedChallenge().Value(), c.tab != TabType::Achievement);
            // The setup finished one challenge of each kind, so the two kinds that were not
            // claimed stay lit.
            EXPECT_EQ(notices.AchievedDailyChallenge().Value(), c.tab != TabType::Daily);
            EXPECT_EQ(notices.AchievedWeeklyChallenge().Value(), c.tab != TabType::Weekly);
            EXPECT_FALSE(notices.Quest().Value());
            EXPECT_EQ(opened, 1) << "the reward sound";
            auto* reward = Top<CommonMessage>();
            ASSERT_NE(reward, nullptr) << "the reward is shown";
            EXPECT_EQ(TopName(), "CommonMessage");
            EXPECT_TRUE(received.empty()) << "the row waits for the reward to close";
            ASSERT_TRUE(CloseTopMessage());
            // The index is published only after the message has closed, so the row's own change is
            // not hidden behind it.
            EXPECT_EQ(received, std::vector<int32_t>{c.row});
        } else if (c.outcome == Outcome::AlreadyReceived) {
            EXPECT_EQ(opened, 0);
            EXPECT_EQ(TopName(), "CommonMessageSmall");
            auto* message = Top<CommonMessage>();
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->GetParts().title->GetText(), "");
            EXPECT_EQ(message->GetParts().bodyText->GetText(), "You have already received this reward.");
            const auto listed = [&] { return std::ranges::count(Ids(c.tab), c.challengeId); };
            EXPECT_EQ(listed(), 1) << "the list has not reloaded yet";
            // Cleared after listed(), which itself switches the tab and adds an entry. From here a
            // new entry can only come from the reload.
            tabs.clear();
            ASSERT_TRUE(CloseTopMessage());
            ASSERT_TRUE(RunUntilServed([&] { return !tabs.empty(); }));
            EXPECT_EQ(listed(), 0) << "the lists reload when the message closes";
            EXPECT_TRUE(received.empty());
        } else {
            EXPECT_EQ(opened, 0);
            EXPECT_TRUE(received.empty());
            EXPECT_NE(TopName(), "CommonMessageSmall");
        }
    }
}

// Totals 4 and 9 form a chain: 9 is listed once 4 has been received, and takes its place ahead of
// 5.
TEST_F(ChallengeModelTest, AClaimedLinkOfAChainListsTheNext) {
    DrawnSets();
    for (int i = 0; i < 3; ++i) User().Achievement->PuzzleClearCount.IncrementCount(1, 1);
    UserManager::Instance().UpdateAchievementStatus();
    Load();
    EXPECT_EQ(Ids(TabType::Achievement), (std::vector<int32_t>{4, 5}));
    model->ReceiveReward(1);  // row 5 is not reached: nothing is sent
    model->ReceiveReward(9);  // no such row
    // Gives a request sent by mistake the time to reach the server before its absence is checked.
    RunFrames(2);
    EXPECT_TRUE(Server().RequestsTo("/challenge/receive/total").empty());

    model->ReceiveReward(0);
    ASSERT_TRUE(RunUntilServed([&] { return opened == 1; }));
    // The test loads by itself because no cell is shown here, and it is the end of a cell's
    // received animation that reloads after a claim.
    Load();
    EXPECT_EQ(Ids(TabType::Achievement), (std::vector<int32_t>{9, 5}));
    // The keys are item kind, then item id, the same two levels LedgerHeld reads.
    EXPECT_EQ(Server().Items().ItemSet(userId)["contents"]["4"]["2"], 1) << "the server paid the booster";
}

}  // namespace
