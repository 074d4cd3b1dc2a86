/*
 * Drives the puzzle's dialogs on the global stack with taps, back presses and frames, and checks
 * what they show and what they answer. Answers are appended to one list in the fixture, which the
 * tests clear before checking a further dialog's answer. The open helpers finish the show
 * animation before returning, because a press during it closes nothing. Settle then waits for the
 * stack to reach an expected depth.
 */
#include "puzzle/dialog/PuzzleDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/UIConstant.h"
#include "app/text/Word.h"
#include "app/widgets/ItemIcon.h"
#include "engine/ui/Image.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/AchievementSave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "playerdata/progression/QuestSave.h"
#include "playerdata/social/ProfileSave.h"
#include "puzzle/dialog/GiveUpConfirmDialogPresenter.h"
#include "puzzle/dialog/GiveUpDialogPresenter.h"
#include "puzzle/dialog/PauseWindowPresenter.h"
#include "puzzle/dialog/PuzzleTutorialDialog.h"
#include "puzzle/dialog/TimeUpDialogPresenter.h"
#include "puzzle/result/ItemIconList.h"
#include "puzzle/testing/PuzzleDialogFixture.h"

namespace {

// The fixture's one streak challenge: continuous clears, target 10, 50 rubies.
constexpr std::int32_t StreakChallenge = 1;

// Two kinds with different counts, so a wrong order or a mixed-up count shows. A single item is
// still labelled, as "x1".
const std::vector<ItemData> Drops{ItemData{ItemType::Ruby, 0, 8}, ItemData{ItemType::Material, 101, 1}};

// The count texts as displayed, in icon order, so the formatting is checked apart from the item
// data.
std::vector<std::string> Counts(const ItemIconList& list) {
    std::vector<std::string> out;
    for (const DropItemListIcon* icon : list.Icons()) out.push_back(icon->GetParts().count->GetText());
    return out;
}

// The items behind the icons, in icon order, to compare with the dropped list as a whole.
std::vector<ItemData> Items(const ItemIconList& list) {
    std::vector<ItemData> out;
    for (const DropItemListIcon* icon : list.Icons()) out.push_back(icon->Item());
    return out;
}

// Opens the dialogs and records their answers. The recording callbacks point back to the fixture,
// so they must not outlive the test.
class PuzzleDialogsTest : public puzzle::testing::PuzzleDialogFixture {
protected:
    // Appends instead of overwriting, so a dialog that answered twice would leave two entries.
    std::function<void(UIDialogResult)> Record() {
        return [this](UIDialogResult answer) { answers.push_back(answer); };
    }
    // After one frame the show animation is running, and it is then finished so that the next tap
    // can close the dialog. The top window must be this dialog, as the pointer is dereferenced
    // unchecked.
    GiveUpDialogPresenter& OpenGiveUp(std::int32_t challenge, const std::vector<ItemData>& drops = Drops) {
        Dialogs().OpenGiveUpDialog(drops, challenge, Record());
        RunFrames(1);
        FinishAnimations();
        return *Top<GiveUpDialogPresenter>();
    }
    // The same steps for the time-up dialog; extendCount is the booster stock it is told, which
    // need not match the user's save.
    TimeUpDialogPresenter& OpenTimeUp(std::int32_t extendCount, std::int32_t challenge,
                                      const std::vector<ItemData>& drops = Drops) {
        Dialogs().OpenTimeUpDialog(drops, extendCount, challenge, Record());
        RunFrames(1);
        FinishAnimations();
        return *Top<TimeUpDialogPresenter>();
    }
    // Until the stack holds that many windows and the top stands still.
    bool Settle(std::int32_t count) {
        // The wait is bounded, so a stack that never reaches the count returns false and fails the
        // caller's assertion instead of hanging. The result is taken before the animations are
        // finished, which readies the window now on top for a tap.
        const bool done = RunUntil([count] { return Stack().Count() == count; }, 240);
        FinishAnimations();
        return done;
    }

    // Oldest first; empty while nothing has been answered.
    std::vector<UIDialogResult> answers;
};

TEST_F(PuzzleDialogsTest, ThePauseWindowResumesByLeavingTheStackAndGivesUpByStaying) {
    std::vector<bool> resumes;
    Dialogs().OpenPauseWindow([&](bool restart) { resumes.push_back(restart); });
    // Read before a frame has run: the push happens within the open call.
    PauseWindowPresenter* window = Top<PauseWindowPresenter>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetGameObject().ActiveSelf()) << "on screen from its push";
    RunFrames(1);

    // One give-up by button and one by key, so two reports of false come from a window that stays
    // open.
    ASSERT_TRUE(Tap("PauseWindow", "GiveUp"));
    PressBack();
    EXPECT_EQ(resumes, (std::vector<bool>{false, false}));
    EXPECT_EQ(Top<PauseWindowPresenter>(), window) << "a give-up leaves the window for the dialog over it";

    // The report and the pop are both checked straight after the tap, since this window plays no
    // hide animation to wait for.
    ASSERT_TRUE(Tap("PauseWindow", "Restart"));
    EXPECT_EQ(resumes, (std::vector<bool>{false, false, true})) << "told while the window leaves";
    EXPECT_TRUE(Stack().Empty());
    RunFrames(1);
    EXPECT_EQ(Find("GlobalCanvas/SafeArea/Container/PauseWindow"), nullptr) << "destroyed once popped";

    // No handler at all: restart only takes the window away.
    Stack().Open<PauseWindowPresenter>(Nimbel::UI::GlobalCanvas::Prefabs().PauseWindow);
    RunFrames(1);
    // The stored callback is empty here, and calling an empty std::function throws, so this covers
    // the check in the pop action.
    ASSERT_TRUE(Tap("PauseWindow", "Restart"));
    EXPECT_TRUE(Stack().Empty());
}

TEST_F(PuzzleDialogsTest, TheGiveUpDialogShowsTheDropsAndAnswersWithoutAStreakAtOnce) {
    struct Case {
        const char* input;  // a button, or "back"
        UIDialogResult answer;
    };
    // Continue and the back key must agree on Ok; only the give-up button leads to Cancel.
    const Case cases[] = {
        {"Continue", UIDialogResult::Ok}, {"back", UIDialogResult::Ok}, {"GiveUp", UIDialogResult::Cancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        answers.clear();
        // Challenge 0 means no streak, so the give-up case needs no second dialog.
        GiveUpDialogPresenter& dialog = OpenGiveUp(0);
        const ItemIconList& list = *dialog.View()->GetParts().iconList;
        EXPECT_EQ(Items(list), Drops);
        EXPECT_EQ(Counts(list), (std::vector<std::string>{"x8", "x1"}));
        // Compared as a std::string, because comparing the two char pointers would not compare
        // their text.
        if (std::string(c.input) == "back")
            PressBack();
        else
            ASSERT_TRUE(Tap("GiveUpDialog", c.input));
        EXPECT_TRUE(answers.empty()) << "the answer comes once the dialog has gone";
        // A warning would be a second window and keep the stack from emptying.
        ASSERT_TRUE(Settle(0)) << "no warning without a streak";
        EXPECT_EQ(answers, std::vector<UIDialogResult>{c.answer});
    }

    // A game without drops still opens the dialog, with no icons in it.
    GiveUpDialogPresenter& empty = OpenGiveUp(0, {});
    EXPECT_TRUE(empty.View()->GetParts().iconList->Icons().empty());
}

TEST_F(PuzzleDialogsTest, AStreakIsWarnedAboutWithTheChallengeBeforeTheGiveUpCounts) {
    // 7 clears of a target of 10 give a bar filled to 0.7 and the text "7/10".
    User().Achievement->PuzzleContinuousClearCount = 7;
    // Both dialogs lead to the same warning, so the same steps are run from each.
    for (const bool fromTimeUp : {false, true}) {
        SCOPED_TRACE(fromTimeUp ? "time-up dialog" : "give-up dialog");
        answers.clear();
        const std::string opener = fromTimeUp ? "TimeUpDialog" : "GiveUpDialog";
        if (fromTimeUp)
            OpenTimeUp(1, StreakChallenge);
        else
            OpenGiveUp(StreakChallenge);
        ASSERT_TRUE(Tap(opener, "GiveUp"));
        // Two windows: the opener and the warning above it.
        ASSERT_TRUE(Settle(2));
        GiveUpConfirmDialogPresenter* warning = Top<GiveUpConfirmDialogPresenter>();
        ASSERT_NE(warning, nullptr);
        const auto& parts = warning->View()->GetParts();
        EXPECT_EQ(parts.challengeTitle->GetText(), Word::ChallengeTitle(StreakChallenge));
        EXPECT_EQ(parts.challengeIcon->Item(), (ItemData{ItemType::Ruby, 0, 50}));
        EXPECT_EQ(parts.challengeIcon->GetParts().count->GetText(), "x50");
        EXPECT_FLOAT_EQ(parts.challengeProgress->GetGameObject().GetComponent<engine::Image>()->FillAmount(),
                        0.7f);
        EXPECT_EQ(parts.challengeProgressCount->GetText(), "7/10");

        // Back, by the button and by the key: the dialog under the warning stays, unanswered.
        ASSERT_TRUE(Tap("GiveUpConfirmDialog", "Back"));
        ASSERT_TRUE(Settle(1));
        ASSERT_TRUE(Tap(opener, "GiveUp"));
        ASSERT_TRUE(Settle(2));
        PressBack();
        ASSERT_TRUE(Settle(1));
        EXPECT_TRUE(answers.empty());
        // Top and front are the same window, so the opener is the one that is left.
        EXPECT_EQ(Stack().Top(), Stack().Elements().front().Ui());

        // Asked a third time, which also shows that going back does not use the warning up.
        ASSERT_TRUE(Tap(opener, "GiveUp"));
        ASSERT_TRUE(Settle(2));
        ASSERT_TRUE(Tap("GiveUpConfirmDialog", "GiveUp"));
        ASSERT_TRUE(Settle(0)) << "the warning leaves, then the dialog under it";
        // One entry only: the warning's own answer goes to the dialog that opened it, not to the
        // caller.
        EXPECT_EQ(answers, std::vector<UIDialogResult>{UIDialogResult::Cancel});
    }

    // A challenge already reached shows its target as its count, whatever the streak is now.
    User().Achievement->PuzzleContinuousClearCount = 12;
    // Checked while the count is 12, past the target of 10, so the challenge is recorded as
    // reached. The count then falls to 6, and a display that followed the running streak would
    // read "6/10".
    User().Challenge->CheckChallengeClear(*User().Achievement, *User().Quest, User().Profile->Level);
    User().Achievement->PuzzleContinuousClearCount = 6;
    OpenGiveUp(StreakChallenge);
    ASSERT_TRUE(Tap("GiveUpDialog", "GiveUp"));
    ASSERT_TRUE(Settle(2));
    const auto& reached = Top<GiveUpConfirmDialogPresenter>()->View()->GetParts();
    EXPECT_EQ(reached.challengeProgressCount->GetText(), "10/10");
    EXPECT_FLOAT_EQ(reached.challengeProgress->GetGameObject().GetComponent<engine::Image>()->FillAmount(),
                    1.0f);
}

TEST_F(PuzzleDialogsTest, TheTimeUpDialogPlaysOnWithABoosterAndOtherwiseGoesThroughTheShop) {
    // In stock: the booster with its count, and use answers Ok.
    TimeUpDialogPresenter& stocked = OpenTimeUp(2, 0);
    const ItemIcon& stockedIcon = *stocked.View()->GetParts().extendTimeIcon;
    // The first 2 is the booster's id, the second the stock passed in when opening.
    EXPECT_EQ(stockedIcon.Item(), (ItemData{ItemType::Booster, 2, 2}));
    EXPECT_EQ(stockedIcon.GetParts().count->GetText(), "x2");
    EXPECT_EQ(Items(*stocked.View()->GetParts().iconList), Drops);
    PressBack();
    // Frames enough for a close to show, had the key started one.
    RunFrames(30);
    EXPECT_EQ(Top<TimeUpDialogPresenter>(), &stocked) << "the back key never closes it";
    ASSERT_TRUE(Tap("TimeUpDialog", "UseItem"));
    ASSERT_TRUE(Settle(0));
    EXPECT_EQ(answers, std::vector<UIDialogResult>{UIDialogResult::Ok});
    // With stock in hand the shop is not involved.
    EXPECT_TRUE(shop.opened.empty());

    // None: use opens the booster shop and the dialog waits; the shop's close shows the new stock.
    answers.clear();
    TimeUpDialogPresenter& empty = OpenTimeUp(0, 0, {});
    const ItemIcon& icon = *empty.View()->GetParts().extendTimeIcon;
    EXPECT_EQ(icon.GetParts().count->GetText(), "x0");
    // Red marks the empty stock; the colour turns white below once there is some.
    EXPECT_EQ(icon.GetParts().count->GetColor(), UIConstant::GetUIColor(UIConstant::UIColor::FontRed));
    EXPECT_TRUE(empty.View()->GetParts().iconList->Icons().empty());
    ASSERT_TRUE(Tap("TimeUpDialog", "UseItem"));
    ASSERT_EQ(shop.opened, std::vector<ShopType>{ShopType::Booster});
    // The test plays the shop's closing itself by calling the handler the dialog left there. The
    // stock is still 0, so the next use must open the shop again.
    shop.onPostHide();  // closed without buying
    ASSERT_TRUE(Tap("TimeUpDialog", "UseItem"));
    EXPECT_EQ(shop.opened.size(), 2u) << "still none: the shop again";
    // Added before the close is reported, as a purchase would be; the dialog then shows the user's
    // new stock in place of the 0 it was opened with.
    User().AddItem(ItemType::Booster, 2, 3);
    shop.onPostHide();
    EXPECT_EQ(icon.GetParts().count->GetText(), "x3");
    EXPECT_EQ(icon.GetParts().count->GetColor(), UIConstant::GetUIColor(UIConstant::UIColor::White));
    // New stock alone answers nothing: the player has to press use again.
    RunFrames(30);
    EXPECT_EQ(Top<TimeUpDialogPresenter>(), &empty);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(Tap("TimeUpDialog", "UseItem"));
    ASSERT_TRUE(Settle(0));
    EXPECT_EQ(answers, std::vector<UIDialogResult>{UIDialogResult::Ok});

    // Give up without a streak: Cancel at once. Without a shop, use changes nothing.
    answers.clear();
    // With the shop service gone and no stock, use has nowhere to lead and the dialog must simply
    // stay.
    puzzle::PuzzleServices::Shop.Reset();
    OpenTimeUp(0, 0);
    ASSERT_TRUE(Tap("TimeUpDialog", "UseItem"));
    RunFrames(30);
    EXPECT_EQ(Stack().Count(), 1);
    ASSERT_TRUE(Tap("TimeUpDialog", "GiveUp"));
    ASSERT_TRUE(Settle(0));
    EXPECT_EQ(answers, std::vector<UIDialogResult>{UIDialogResult::Cancel});
}

TEST_F(PuzzleDialogsTest, TheModeIntroductionTurnsItsPagesAndClosesOnTheLast) {
    struct Case {
        std::vector<std::string> pages;
        std::vector<std::string> labels;  // the button's label on each page
    };
    // The label changes on the last page only, so a single page starts with "OK" and three pages
    // read "Next", "Next", "OK".
    const Case cases[] = {
        {{"ui_puzzle_tutorial_silhouette_1"}, {"OK"}},
        {{"ui_puzzle_tutorial_silhouette_1", "ui_tos_body", "ui_review_body"}, {"Next", "Next", "OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages.size());
        // The back key has to turn pages and close just as the button does.
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(byKey ? "back key" : "button");
            answers.clear();
            Dialogs().OpenModeIntroduction("ui_puzzle_tutorial_silhouette_title", c.pages, Record());
            FinishAnimations();
            auto* dialog = Top<PuzzleTutorialDialog>();
            ASSERT_NE(dialog, nullptr);
            const auto& parts = dialog->GetParts();
            EXPECT_EQ(parts.titleText->GetText(), "A new way to play");
            // Each round checks a page and then presses once: the press turns to the next page or,
            // on the last one, closes the dialog.
            for (std::size_t page = 0; page < c.pages.size(); ++page) {
                EXPECT_EQ(parts.bodyText->GetText(), TextManager::Get(c.pages[page]));
                EXPECT_EQ(parts.okText->GetText(), c.labels[page]);
                EXPECT_EQ(Stack().Count(), 1);
                if (byKey)
                    PressBack();
                else
                    ASSERT_TRUE(Tap("PuzzleTutorialDialog", "Ok"));
            }
            ASSERT_TRUE(Settle(0));
            // The introduction offers no choice, so its answer is None and only tells that it has
            // closed.
            EXPECT_EQ(answers, std::vector<UIDialogResult>{UIDialogResult::None});
        }
    }
}

// While a show animation runs a press is taken as the answer but starts no hide; a press after it closes
// the dialog with that press's answer. The introduction's earlier pages turn at once.
TEST_F(PuzzleDialogsTest, APressDuringTheShowAnimationStartsNoHide) {
    // Opened without the helper, which would finish the show animation that this test needs
    // running.
    Dialogs().OpenTimeUpDialog(Drops, 2, 0, Record());
    RunFrames(1);
    auto& timeUp = *Top<TimeUpDialogPresenter>();
    ASSERT_TRUE(timeUp.ViewAnimation().IsRunningAnimation());
    ASSERT_TRUE(Tap("TimeUpDialog", "GiveUp"));
    // The press is already held as the result although the caller has heard nothing.
    EXPECT_EQ(timeUp.Result(), UIDialogResult::Cancel);
    FinishAnimations();
    // Time for a hide to run its course, so a dialog still on top means that none was started.
    RunFrames(60);
    EXPECT_EQ(Top<TimeUpDialogPresenter>(), &timeUp);
    ASSERT_TRUE(Tap("TimeUpDialog", "UseItem"));
    ASSERT_TRUE(Settle(0));
    // The later Ok replaced the earlier Cancel, and only one answer went out.
    EXPECT_EQ(answers, std::vector<UIDialogResult>{UIDialogResult::Ok});

    answers.clear();
    Dialogs().OpenGiveUpDialog(Drops, 0, Record());
    RunFrames(1);
    auto& giveUp = *Top<GiveUpDialogPresenter>();
    ASSERT_TRUE(giveUp.ViewAnimation().IsRunningAnimation());
    // The reverse order, Ok first and Cancel later, so the last press is seen to win whichever
    // answer it carries.
    ASSERT_TRUE(Tap("GiveUpDialog", "Continue"));
    EXPECT_EQ(giveUp.Result(), UIDialogResult::Ok);
    FinishAnimations();
    RunFrames(60);
    EXPECT_EQ(Top<GiveUpDialogPresenter>(), &giveUp);
    ASSERT_TRUE(Tap("GiveUpDialog", "GiveUp"));
    ASSERT_TRUE(Settle(0));
    EXPECT_EQ(answers, std::vector<UIDialogResult>{UIDialogResult::Cancel});

    answers.clear();
    Dialogs().OpenModeIntroduction("ui_puzzle_tutorial_silhouette_title",
                                   {"ui_puzzle_tutorial_silhouette_1", "ui_tos_body"}, Record());
    auto& introduction = *Top<PuzzleTutorialDialog>();
    ASSERT_TRUE(Tap("PuzzleTutorialDialog", "Ok"));
    // The index counts from 0, so 1 is the second and last of the two pages.
    EXPECT_EQ(introduction.Index(), 1) << "an earlier page turns during the show";
    ASSERT_TRUE(Tap("PuzzleTutorialDialog", "Ok"));
    FinishAnimations();
    RunFrames(60);
    EXPECT_EQ(Top<PuzzleTutorialDialog>(), &introduction)
        << "the last page's press during the show is dropped";
    // The same press once more, now that the animation is over, and this time it closes the
    // dialog.
    ASSERT_TRUE(Tap("PuzzleTutorialDialog", "Ok"));
    ASSERT_TRUE(Settle(0));
    EXPECT_EQ(answers, std::vector<UIDialogResult>{UIDialogResult::None});
}

}  // namespace
