/*
 * Drives the challenge window from end to end against a development server: the fixture seeds the
 * player's challenges, a test opens the window on the UI stack, taps it through the input driver
 * and then reads the labels, the stack and the player's data. Taps first wait for the screen to
 * come to rest, and whatever depends on a reply is awaited with RunUntilServed, as the window
 * opens before its data has arrived. Rows are addressed by their index in the current tab's list,
 * so the tests rely on the order in which the seeded challenges are sorted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/dialogs/CommonMessage.h"
#include "app/guide/UIGuide.h"
#include "app/stack/GlobalCanvas.h"
#include "app/testing/TopWindow.h"
#include "devserver/DevServer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/progression/AchievementSave.h"
#include "progression/challenge/ChallengeCell.h"
#include "progression/challenge/ChallengeHintDialog.h"
#include "progression/challenge/ChallengePresenter.h"
#include "progression/testing/ProgressionFixture.h"

namespace {

using Nimbel::UI::GlobalCanvas;

// Buttons are found by object names, so renaming one in the templates breaks these paths. The
// trailing slash lets a test append the rest: "Tabs/Daily" gives
// ".../ChallengeWindow/Container/Tabs/Daily".
constexpr const char* kWindow = "GlobalCanvas/SafeArea/Container/ChallengeWindow/Container/";

// The challenge window as a player uses it: opened from the register's template, tapped on what it shows.
class ChallengeScreenTest : public progression_testing::ProgressionFixture {
protected:
    // The clock is set to the same midnight the slots are stamped with, so a whole day and a whole
    // week remain. The clears are added straight to the achievement counters, which leaves the
    // daily progress at the seeded 2, and they must come before the status update that evaluates
    // them.
    void SetUp() override {
        ProgressionFixture::SetUp();
        At(2024, 1, 1, 0);
        const std::string midnight = std::to_string(LocalMidnight(2024, 1, 1));
        // Daily: clears of spot 1 (finished), experience, a clear with 30 s left; weekly: treasures.
        SetSlots("[[[1, 1, 2, 0, true, false], [2, 0, 40, 1, false, false], [6, 0, 0, 2, false, false]], " +
                 midnight + ", [[3, 0, 1, 0, false, false]], " + midnight + "]");
        for (int i = 0; i < 3; ++i) User().Achievement->PuzzleClearCount.IncrementCount(1, 1);
        UserManager::Instance().UpdateAchievementStatus();  // the Boathouse total is reached
    }

    // Steps a single frame, so the window is on the stack but its lists may still be loading. A
    // test that needs rows has to wait for them.
    ChallengePresenter& Open() {
        auto& window = Stack().Open<ChallengePresenter>(GlobalCanvas::Prefabs().ChallengeWindow);
        RunFrames(1);
        return window;
    }
    // Static, so that the waiting lambdas can use it without capturing the test.
    static Nimbel::UI::UIStack& Stack() { return GlobalCanvas::UIStack(); }
    // Until the top window has come in and the connecting indicator, which catches every tap, is gone.
    void Settle() {
        RunUntil(
            [] {
                // Looked up again on each pass, because the indicator may appear or go while
                // waiting. Not finding it counts as gone.
                engine::GameObject* connecting =
                    engine::testing::InputDriver::FindPath("GlobalCanvas/Connecting");
                return Nimbel::UI::testing::TopWindowAtRest() &&
                       (!connecting || !connecting->ActiveInHierarchy());
            },
            600);
    }
    ::testing::AssertionResult Tap(const std::string& path) {
        // Without this wait the tap could land on a window still moving in or on the connecting
        // indicator.
        Settle();
        return _input.ClickButton(kWindow + path);
    }
    static const ChallengeView::Parts& Window(ChallengePresenter& window) {
        return window.View()->GetParts();
    }
    // Null when the scroller holds no ChallengeCell for that index. Fetch the cell again after a
    // reload, since the list may then show the row with another cell.
    static ChallengeCell* Cell(ChallengePresenter& window, int32_t dataIndex) {
        return dynamic_cast<ChallengeCell*>(Window(window).scroller->GetCellViewAtDataIndex(dataIndex));
    }
    // Reads the rows in list order. The prefix records which of the two title labels is in use, so
    // one string comparison checks both the text and the beginner mark. Indexes without a cell are
    // skipped, so the size counts rows that have a cell.
    static std::vector<std::string> Titles(ChallengePresenter& window) {
        std::vector<std::string> titles;
        for (int32_t i = 0; i < Window(window).scroller->NumberOfCells(); ++i) {
            ChallengeCell* cell = Cell(window, i);
            if (!cell) continue;
            const auto& parts = cell->GetParts();
            titles.push_back(parts.beginner->ActiveSelf() ? "beginner: " + parts.beginnerTitle->GetText()
                                                          : parts.title->GetText());
        }
        return titles;
    }
    // The rows come from one template and their buttons share the same names, so a row's button is
    // hit by its position on the screen and not by a path. ASSERT_TRUE needs a void function, and
    // when it fails it leaves this helper only, not the calling test.
    void TapOnScreen(engine::GameObject& object) {
        Settle();
        ASSERT_TRUE(object.ActiveInHierarchy());
        _input.Tap(engine::testing::InputDriver::ScreenCenterOf(*engine::RectTransform::Of(object)));
        RunFrames(1);
    }
    // Both halves are needed: the text is set on every change of tab, even while the notice itself
    // is hidden.
    bool NoticeShown(ChallengePresenter& window, const std::string& text) {
        return Window(window).noChallenges->ActiveSelf() &&
               Window(window).noChallengesText->GetText() == text;
    }
    // False when the top of the stack is not a CommonMessage, so a true result also proves that
    // the message was shown. The path is built from the object's own name, which saves the test
    // from knowing the message's slot.
    bool CloseMessage() {
        Settle();
        auto* top = dynamic_cast<engine::Component*>(Stack().Top());
        if (!top || !dynamic_cast<CommonMessage*>(Stack().Top())) return false;
        const std::string path =
            "GlobalCanvas/SafeArea/Container/" + top->GetGameObject().Name() + "/Container/Ok";
        return _input.ClickButton(path);
    }

    // Does not settle first, so callers do that themselves before pressing.
    void PressBack() { _input.PressKey(engine::KeyCode::Escape); }
    // A tap in the screen's corner, beside every window.
    void TapBeside() {
        Settle();
        _input.Tap({20, 20});
        RunFrames(1);
    }

    engine::testing::InputDriver _input;
};

// Walks through the three tabs with the clock moved in between, to show that the remaining times
// are those of the last load and that the notice follows both the tab and its rows.
TEST_F(ChallengeScreenTest, TheTabsShowTheirRowsAndTheirNotices) {
    User().ManagedItem->Add(static_cast<int32_t>(ItemType::Booster), 1, 1);  // loading waits for the upload
    ChallengePresenter& window = Open();
    // The daily tab is the one open at the start. Its list is still empty after the single frame,
    // so the notice shows until the load is served.
    EXPECT_TRUE(NoticeShown(window, "No daily challenges right now. New ones come tomorrow."));
    ASSERT_TRUE(RunUntilServed([&] { return !Window(window).noChallenges->ActiveSelf(); }));

    // The order differs from the seeded one: the finished clears were seeded first but stand in
    // row 1.
    EXPECT_EQ(Titles(window), (std::vector<std::string>{"Clear a stage with 30 seconds left",
                                                        "Clear Boathouse 2 times", "Gain 100 experience"}));
    const ChallengeCell::Parts& clears = Cell(window, 1)->GetParts();
    EXPECT_TRUE(clears.rewardButton->GetGameObject().ActiveSelf()) << "finished, waiting for its claim";
    EXPECT_FALSE(clears.hintButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(clears.progressCount->GetText(), "2/2");
    EXPECT_TRUE(clears.remainTime->ActiveSelf());
    EXPECT_EQ(clears.remainTimeText->GetText(), "1d 0h left");
    const ChallengeCell::Parts& experience = Cell(window, 2)->GetParts();
    EXPECT_FALSE(experience.rewardButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(experience.progressCount->GetText(), "40/100");
    // BuildCell sizes a row by ChallengeModel::CellHeight, so a change there has to be matched
    // here.
    EXPECT_EQ(engine::RectTransform::Of(Cell(window, 0)->GetGameObject())->GetRect().height, 190);

    At(2024, 1, 1, 23, 0, 1);
    RunFrames(2);
    // At 23:00:01 less than an hour of the day is left, yet the label keeps the value from the
    // load.
    EXPECT_EQ(clears.remainTimeText->GetText(), "1d 0h left") << "frozen while the window is open";

    ASSERT_TRUE(Tap("Tabs/Achievement"));
    EXPECT_EQ(Titles(window),
              (std::vector<std::string>{"beginner: Clear the Boathouse 3 times", "Reach level 3"}));
    const ChallengeCell::Parts& boathouse = Cell(window, 0)->GetParts();
    EXPECT_TRUE(boathouse.rewardButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(boathouse.hintButton->GetGameObject().ActiveSelf()) << "reached: no hint";
    EXPECT_FALSE(boathouse.remainTime->ActiveSelf());
    EXPECT_TRUE(Cell(window, 1)->GetParts().hintButton->GetGameObject().ActiveSelf());
    // The total tab's notice text is already in place although rows are listed and the notice
    // stays hidden.
    EXPECT_EQ(Window(window).noChallengesText->GetText(), "You have completed every challenge.");
    EXPECT_FALSE(Window(window).noChallenges->ActiveSelf());

    ASSERT_TRUE(Tap("Tabs/Weekly"));
    EXPECT_EQ(Titles(window), std::vector<std::string>{"Open 3 treasures"});
    EXPECT_EQ(Window(window).noChallengesText->GetText(),
              "No weekly challenges right now. New ones come on Monday.");
    // Seven days less 23:00:01 would read as 6 days and 59 minutes, so the full 7 days show that
    // changing tabs does not recompute the time.
    EXPECT_EQ(Cell(window, 0)->GetParts().remainTimeText->GetText(), "7d 0h left") << "as at the load";

    // A reload takes the clock's new reading; an empty tab shows its notice.
    User().ChallengeDaily->SetCompleteChallengeDaily(ChallengeIntervalType::Weekly, 0);
    // The weekly tab is still open, so its only row disappears and the notice comes up without
    // another tap.
    Await(window.Model()->LoadStatus());
    EXPECT_TRUE(NoticeShown(window, "No weekly challenges right now. New ones come on Monday."));
    ASSERT_TRUE(Tap("Tabs/Daily"));
    // From 23:00:01 to midnight are 59 minutes and 59 seconds, and the label drops the seconds.
    EXPECT_EQ(Cell(window, 1)->GetParts().remainTimeText->GetText(), "59m left");
}

// Follows one paid claim in its order: button hidden, reward message and sound, message closed,
// row animation under a blocker, lists reloaded, and last the player's data.
TEST_F(ChallengeScreenTest, AClaimShowsTheRewardThenPlaysTheRowOutAndListsTheNextOfTheChain) {
    ChallengePresenter& window = Open();
    ASSERT_TRUE(Tap("Tabs/Achievement"));
    // Cleared after the tab was tapped, so the recorded sounds are those from the claim onwards.
    engine::AudioRecorder::Clear();
    TapOnScreen(Cell(window, 0)->GetParts().rewardButton->GetGameObject());
    // Hidden by the press itself, before any reply, so the row offers no second claim meanwhile.
    EXPECT_FALSE(Cell(window, 0)->GetParts().rewardButton->GetGameObject().ActiveSelf());
    ASSERT_TRUE(RunUntilServed([] { return dynamic_cast<CommonMessage*>(Stack().Top()) != nullptr; }));
    auto* reward = dynamic_cast<CommonMessage*>(Stack().Top());
    EXPECT_EQ(reward->GetParts().title->GetText(), "Reward");
    std::vector<std::string> played;
    for (const auto& event : engine::AudioRecorder::Events())
        if (event.kind == engine::AudioEventKind::PlayOneShot) played.push_back(event.clip);
    // Searched for and not compared as a whole, because other sounds, such as that of a button,
    // may be recorded too.
    EXPECT_NE(std::find(played.begin(), played.end(), ChallengeView::RewardSe), played.end());

    ASSERT_TRUE(CloseMessage());
    const ChallengeCell::Parts& row = Cell(window, 0)->GetParts();
    // The row's animation is awaited only now, because closing the message is what lets it go on.
    ASSERT_TRUE(RunUntil([&] { return row.getIcon->ActiveSelf(); }, 60));
    EXPECT_TRUE(GlobalCanvas::IsBlocking()) << "the row plays out under a blocker";
    EXPECT_EQ(row.animator->GetCurrentAnimatorStateInfo(0).shortNameHash, ChallengeCell::ReceiveKey);
    // The blocker has to be seen before its end is awaited, otherwise this wait would succeed
    // before the animation had begun.
    ASSERT_TRUE(RunUntil([] { return !GlobalCanvas::IsBlocking(); }, 120));
    ASSERT_TRUE(
        RunUntilServed([&] { return Titles(window).front() != "beginner: Clear the Boathouse 3 times"; }));
    // The three clears from SetUp finish the step of 3 but not the step of 10, so the next step is
    // listed in its place, now without the beginner mark.
    EXPECT_EQ(Titles(window), (std::vector<std::string>{"Clear the Boathouse 10 times", "Reach level 3"}));
    EXPECT_TRUE(User().Challenge->IsReceived(4));
    // The player's data is checked as well as the screen: the claim is recorded and its one
    // booster has been added.
    EXPECT_EQ(User().ManagedItem->GetCount(static_cast<int32_t>(ItemType::Booster), 2), 1);
}

// Closes the hint and then the window in three ways each: by button, by back key and by a tap
// beside it.
TEST_F(ChallengeScreenTest, TheHintOfAnUnfinishedTotalAndTheWaysToClose) {
    ChallengePresenter& window = Open();
    ASSERT_TRUE(Tap("Tabs/Achievement"));
    // Row 1 is the unfinished "Reach level 3"; the reached row above it has no hint button.
    TapOnScreen(Cell(window, 1)->GetParts().hintButton->GetGameObject());
    auto* hint = dynamic_cast<ChallengeHintDialog*>(Stack().Top());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetParts().hint->GetText(), "Clearing stages brings experience.");
    EXPECT_EQ(hint->GetParts().challengeDesc->GetText(), "Reach level 3");
    EXPECT_EQ(hint->GetParts().progressCount->GetText(), "0/3");
    Settle();
    ASSERT_TRUE(_input.ClickButton("GlobalCanvas/SafeArea/Container/ChallengeHintDialog/Container/Close"));
    // A dialog leaves the stack some frames after the press, so the count is awaited. One entry
    // left means the hint is gone and the window has stayed.
    ASSERT_TRUE(RunUntil([] { return Stack().Count() == 1; }, 120));

    TapOnScreen(Cell(window, 1)->GetParts().hintButton->GetGameObject());
    // Proves that the hint did open; without it, the wait for a count of 1 below would pass at
    // once.
    ASSERT_EQ(Stack().Count(), 2);
    Settle();
    PressBack();
    ASSERT_TRUE(RunUntil([] { return Stack().Count() == 1; }, 120)) << "the back key closes the hint";

    TapOnScreen(Cell(window, 1)->GetParts().hintButton->GetGameObject());
    ASSERT_EQ(Stack().Count(), 2);
    TapBeside();
    ASSERT_TRUE(RunUntil([] { return Stack().Count() == 1; }, 120)) << "a tap beside the hint closes it";

    Settle();
    // With no hint on top, the same key now reaches the window.
    PressBack();
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120)) << "the back key closes the window";
    Open();
    ASSERT_TRUE(Tap("Close"));
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120)) << "so does its close button";
    Open();
    TapBeside();
    ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120)) << "and a tap beside it";
}

// A claim the server does not pay, by a tap on the row's button: what the row and the lists show after.
TEST_F(ChallengeScreenTest, AClaimThatIsNotPaidLeavesTheRowAsTheServerHasIt) {
    struct Case {
        const char* name;
        devserver::ScriptedReply reply;
        bool received;  // marked received, and gone once the lists reload
    };
    // The case that marks the challenge received has to come last: it leaves two rows, while each
    // case starts by waiting for three.
    const Case cases[] = {
        {"a dropped connection", devserver::ScriptedReply::Dropped(), false},
        {"another server error", devserver::ScriptedReply::Error(400, 2141, "UnknownChallenge"), false},
        {"received already", devserver::ScriptedReply::Error(400, 2142, "ChallengeAlreadyCompleted"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the window left open by the previous case.
        Stack().Clear();
        ChallengePresenter& window = Open();
        ASSERT_TRUE(RunUntilServed([&] { return Titles(window).size() == 3; }));
        const int32_t heldBefore = User().Ruby.GetTotal();
        // Scripted before the tap, so that this claim gets the prepared reply.
        Server().Script("/challenge/receive/daily", c.reply);
        // Kept from before the claim, so the check below looks at the very button that was
        // pressed.
        engine::GameObject& button = Cell(window, 1)->GetParts().rewardButton->GetGameObject();
        TapOnScreen(button);
        ASSERT_TRUE(RunUntilServed([] { return !GlobalCanvas::IsConnecting(); }));
        // The request is over at this point; two more frames let the window act on its result.
        RunFrames(2);
        EXPECT_FALSE(button.ActiveSelf()) << "the pressed button stays hidden";
        EXPECT_EQ(User().Ruby.GetTotal(), heldBefore);
        // Progress 0 is the first seeded slot, the same challenge that the sorted list shows in
        // row 1.
        EXPECT_EQ(User().ChallengeDaily->DailyProgresses().at(0).Completed(), c.received);
        if (c.received) {
            ASSERT_TRUE(CloseMessage()) << "the already-received message";
            // The received row leaves the list after the message is closed and the lists are
            // loaded again.
            ASSERT_TRUE(RunUntilServed([&] { return Titles(window).size() == 2; }));
            EXPECT_EQ(Titles(window), (std::vector<std::string>{"Clear a stage with 30 seconds left",
                                                                "Gain 100 experience"}));
        } else {
            // The other failures put no CommonMessage on top of the stack.
            EXPECT_EQ(dynamic_cast<CommonMessage*>(Stack().Top()), nullptr);
            EXPECT_EQ(Titles(window).size(), 3u) << "the row is still listed";
            // The server still holds the challenge as finished and unclaimed, so loading it again
            // offers the claim again.
            Await(window.Model()->LoadStatus());
            EXPECT_TRUE(Cell(window, 1)->GetParts().rewardButton->GetGameObject().ActiveSelf())
                << "the reload shows the button again";
        }
    }
}

// The arrows the tutorial shows on the window, its rows and the hint dialog.
TEST_F(ChallengeScreenTest, TheTutorialsArrowsPointAtWhatItAsksFor) {
    ChallengePresenter& window = Open();
    ASSERT_TRUE(RunUntilServed([&] { return Titles(window).size() == 3; }));
    Settle();
    ChallengeView& view = *window.View();
    const auto world = [](engine::GameObject& object) {
        const engine::Vector3 p = object.GetTransform().Position();
        return engine::Vector2{p.x, p.y};
    };
    // The arrow sits on a child of the guide, so both its visibility and its position are read
    // from that child.
    const auto container = [](UIGuide& guide) -> engine::GameObject& {
        return guide.GetTransform().Find("Container")->GetGameObject();
    };
    // The arrow stands 120 units from the element it points at, however it is turned.
    const auto distance = [&](UIGuide& guide, engine::GameObject& target) {
        const engine::Vector2 a = world(container(guide)), b = world(target);
        // The length of the offset does not depend on its direction: 120 units turned by 45
        // degrees are about 85 by 85, still 120 apart.
        return std::hypot(a.x - b.x, a.y - b.y);
    };
    engine::GameObject& achievementTab = Window(window).tabGroup->GetButton("Achievement")->GetGameObject();
    engine::GameObject& close = Window(window).closeButton->GetGameObject();

    view.InitTutorial();
    ASSERT_NE(view.Guide(), nullptr);
    UIGuide& guide = *view.Guide();
    EXPECT_TRUE(container(guide).ActiveSelf());
    EXPECT_TRUE(guide.GetTransform().Find("Highlight")->GetGameObject().ActiveSelf());
    EXPECT_NEAR(distance(guide, achievementTab), 120, 1);
    EXPECT_FALSE(Window(window).scroller->Draggable()) << "the list holds still";
    view.HideTutorial();
    // Hiding switches off the arrow but keeps the guide, which GuideClose then shows again through
    // the same reference.
    EXPECT_FALSE(container(guide).ActiveSelf());
    view.GuideClose();
    EXPECT_TRUE(container(guide).ActiveSelf());
    EXPECT_NEAR(distance(guide, close), 120, 1);
    // The angle may be reported as -45 or as 315. Adding 45 gives 0 or 360, and the remainder by
    // 360 is 0 for both.
    EXPECT_NEAR(std::remainder(container(guide).GetTransform().LocalEulerAngles().z + 45, 360.0f), 0, 1e-3f);

    ASSERT_TRUE(Tap("Tabs/Achievement"));
    ChallengeCell& row = *Cell(window, 1);
    EXPECT_FALSE(row.HasUIGuide());
    row.ShowGuide(true);
    // Repeated on purpose, to show that a second call reuses the row's guide.
    row.ShowGuide(true);
    ASSERT_TRUE(row.HasUIGuide());
    EXPECT_EQ(row.GetGameObject().GetComponentsInChildren<UIGuide>().size(), 1u) << "made once";
    UIGuide& rowGuide = *row.GetGameObject().GetComponentInChildren<UIGuide>();
    EXPECT_NEAR(distance(rowGuide, row.GetParts().hintButton->GetGameObject()), 120, 1);
    row.ShowGuide(false);
    EXPECT_FALSE(container(rowGuide).ActiveSelf());

    // The dialog is on the stack as soon as the call returns, while the task completes only when
    // it is closed. Index 1 is "Reach level 3" because the Achievement tab was opened above.
    engine::Task<UIDialogResult> hint = ChallengeHintDialog::ShowAsync(window.Model()->GetData()[1], true);
    auto* dialog = dynamic_cast<ChallengeHintDialog*>(Stack().Top());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->Guide(), nullptr);
    EXPECT_TRUE(container(*dialog->Guide()).ActiveSelf());
    EXPECT_EQ(dialog->GetParts().challengeDesc->GetText(), "Reach level 3");
    Settle();
    ASSERT_TRUE(_input.ClickButton("GlobalCanvas/SafeArea/Container/ChallengeHintDialog/Container/Close"));
    ASSERT_TRUE(RunUntil([&] { return hint.IsCompleted(); }, 120));
    EXPECT_EQ(Stack().Count(), 1) << "the tutorial goes on once the hint is gone";
}

}  // namespace
