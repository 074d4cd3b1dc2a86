/*
 * Plays the tutorial stages through the real scene with taps, button clicks and simulated frames,
 * and checks the rules, guides, popups, boosters, results and saves along the way. Waits are
 * counted in frames at 60 per second and are usually tested from both sides: nothing has changed
 * shortly before the time, and the change comes within a few frames after it. Tests that compare
 * SavedUser() take their snapshot before entering the stage, so a save made during the stage shows
 * up as a difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "playerdata/progression/CharacterSave.h"
#include "puzzle/dialog/GiveUpDialogPresenter.h"
#include "puzzle/dialog/PauseWindowPresenter.h"
#include "puzzle/dialog/TimeUpDialogPresenter.h"
#include "puzzle/result/PuzzleResultPresenter.h"
#include "puzzle/scene/BoosterButton.h"
#include "tutorial/puzzle/TutorialPuzzleRule1.h"
#include "tutorial/puzzle/TutorialPuzzleRule2.h"
#include "tutorial/puzzle/TutorialPuzzleRule3.h"
#include "tutorial/testing/TutorialSceneFixture.h"

namespace {

using engine::Vector2;
using Rule1State = TutorialPuzzleRule1::SubState;

constexpr const char* HintButton = "PuzzleCanvas/HUD/Boosters/HintButton";
constexpr const char* TimeButton = "PuzzleCanvas/HUD/Boosters/TimeButton";
constexpr const char* PauseButton = "PuzzleCanvas/HUD/Top/PauseButton";
// Turns the seconds of a wait into frames for RunFrames and RunUntil; 2 s, for example, is 120
// frames.
constexpr int FramesPerSecond = 60;

class TutorialPuzzleSceneTest : public tutorial::testing::TutorialSceneFixture {
protected:
    // Gives null both when no game is running and when the running rule is of another type, so
    // tests can assert on the result to check which rule was chosen.
    template <class T>
    T* RuleOf() {
        return Game() ? dynamic_cast<T*>(Game()->Rule()) : nullptr;
    }
    // Dereferences the rule without a check, so it may be called only while the first stage's rule
    // is running.
    Rule1State State1() { return RuleOf<TutorialPuzzleRule1>()->GetSubState(); }
    // The default limit of 600 frames is 10 s, longer than each of the rule's own waits.
    bool UntilState1(Rule1State state, int maxFrames = 600) {
        return RunUntil([&] { return State1() == state; }, maxFrames);
    }
    std::int32_t Found() { return Game()->TargetModel().GetProgress(); }
    // Drops z, because the guides report their position as a two-dimensional point.
    static Vector2 WorldXY(const engine::GameObject& object) {
        const engine::Vector3 p = object.GetTransform().Position();
        return {p.x, p.y};
    }
    // Runs to the result screen on top of the stack.
    PuzzleResultPresenter* UntilResult() {
        // The outcome of the wait is not used: the cast is repeated below, so a timeout after 400
        // frames comes back as null for the caller to assert on.
        RunUntil([] { return dynamic_cast<PuzzleResultPresenter*>(Stack().Top()) != nullptr; }, 400);
        return dynamic_cast<PuzzleResultPresenter*>(Stack().Top());
    }
    // The first stage from its opening up to the second guided find's wait.
    void PlayFirstStageToTheHint() {
        // Ends right after the tap on target 1, with the 2.5 s wait of WaitCollectItem1 just
        // begun. A failed ASSERT in here leaves only this helper, and the calling test carries on.
        EnterStage(1, 1);
        ASSERT_TRUE(UntilPlaying());
        ClosePopup("tutorial_stage_1_1", "ui_ok");
        ASSERT_TRUE(UntilState1(Rule1State::HighlightItem));
        TapItem(1);
        ASSERT_EQ(State1(), Rule1State::WaitCollectItem1);
    }
};

TEST_F(TutorialPuzzleSceneTest, AWholeFirstStageIsPlayedFromTheOpeningToTheResultScreen) {
    // Compared again at the end: a whole tutorial stage must leave the saved user as it was.
    const auto saved = SavedUser();
    const std::int32_t hearts = User().GetItemCount(ItemType::Heart, 0);
    EnterStage(1, 1);
    ASSERT_TRUE(UntilPlaying());
    auto* rule = RuleOf<TutorialPuzzleRule1>();
    ASSERT_TRUE(rule);
    // Three targets fill the four slots, and 0 marks the empty one.
    EXPECT_EQ(Game()->SubjectList(), (std::vector<std::int32_t>{1, 2, 3, 0}));
    EXPECT_FALSE(Hud().GetParts().timeText->GetGameObject().ActiveSelf());
    UIGuide& guide = *rule->GetGuides().uiGuide;
    UIGuide& circle = *rule->GetGuides().uiGuideCircle;

    // The subject list is lit under the first popup; no tap counts meanwhile.
    EXPECT_EQ(State1(), Rule1State::InitialPopup);
    // The plain guide lights the list, while the circle guide is kept for the first target.
    EXPECT_EQ(guide.CurrentPosition(), WorldXY(*View().GetParts().subjectContainer));
    ClosePopup("tutorial_stage_1_1", "ui_ok");

    // The first target is circled, 400 x 400, and the circle keeps to it.
    ASSERT_TRUE(UntilState1(Rule1State::HighlightItem));
    // Size and position are compared only after the circle's animation has ended, since they may
    // differ from the final values while it runs.
    RunUntil([&] { return !circle.IsAnimation(); }, 60);
    engine::GameObject& item1 = View().GetPuzzleItem(1)->GetGameObject();
    EXPECT_EQ(circle.CurrentSize(), Vector2(400, 400));
    EXPECT_EQ(circle.CurrentPosition(), WorldXY(item1));
    const engine::Vector3 at = item1.GetTransform().Position();
    // Shifts the item by 1 and -2 and allows a single frame, so the circle has to follow in its
    // per-frame update and not just when it is first shown.
    item1.GetTransform().SetPosition({at.x + 1, at.y - 2, at.z});
    RunFrames(1);
    EXPECT_EQ(circle.CurrentPosition(), WorldXY(item1));
    item1.GetTransform().SetPosition(at);

    // Only the first target counts: the second is refused without a miss.
    TapItem(2);
    EXPECT_EQ(Found(), 0);
    TapItem(1);
    EXPECT_EQ(Found(), 1);
    EXPECT_EQ(State1(), Rule1State::WaitCollectItem1);

    // The hint acts only once the guide points at it, 2.5 s later.
    ASSERT_TRUE(_input.ClickButton(HintButton));
    // The click reaches the button, but EnableBoosterHint is true only in IndicateBooster, so the
    // one hint in stock is not spent.
    EXPECT_EQ(Game()->HintCount(), 1);
    // 2.4 s is 144 frames, 6 short of the 150 that make 2.5 s. The state must still hold here and
    // change within the next 20 frames.
    RunFrames(static_cast<int>(2.4 * FramesPerSecond));
    EXPECT_EQ(State1(), Rule1State::WaitCollectItem1);
    ASSERT_TRUE(UntilState1(Rule1State::IndicateBooster, 20));
    EXPECT_TRUE(circle.GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(_input.ClickButton(HintButton));
    EXPECT_EQ(Game()->HintCount(), 0);
    ASSERT_EQ(Game()->ActiveHints().size(), 1u);
    // HintItemIndex is 1 and counts from zero, so the hint falls on the second target, the one the
    // rule asks for next.
    EXPECT_EQ(Game()->ActiveHints()[0].Id(), 2);
    EXPECT_EQ(State1(), Rule1State::WaitBooster);

    // The second target waits 2 s after the hint.
    TapItem(2);
    // Still one: the rule is in WaitBooster, where a tap on the right target is refused as well.
    EXPECT_EQ(Found(), 1);
    ASSERT_TRUE(UntilState1(Rule1State::WaitTouchItem2, 2 * FramesPerSecond + 5));
    TapItem(2);
    EXPECT_EQ(Found(), 2);
    // Two finds and no rewards, because EnableDrop is false until the rule reaches Finish.
    EXPECT_TRUE(Game()->Result()->DroppedItems().empty());

    // 2.5 s on, the last popup over the third subject slot.
    ASSERT_TRUE(UntilState1(Rule1State::LastPopup, static_cast<int>(2.5 * FramesPerSecond) + 5));
    EXPECT_EQ(guide.CurrentPosition(), WorldXY(*View().GetParts().subject3));
    ClosePopup("tutorial_stage_1_2", "ui_ok");
    // The 120 frames leave room for the popup to close and for the 0.5 s wait before the guide
    // goes.
    ASSERT_TRUE(UntilState1(Rule1State::Finish, 2 * FramesPerSecond));
    EXPECT_TRUE(rule->EnableDrop());

    // Helper time counts only from here: 90 s on, the last target glows.
    RunFrames(90 * FramesPerSecond - 30);
    // 5370 frames have passed since Finish, 30 short of 90 s. Time spent in the earlier steps must
    // not have counted, or the glow would already be here.
    EXPECT_TRUE(Game()->ActiveHints().empty());
    // Brings the count to 5401 frames, one past the 5400 that make 90 s.
    RunFrames(31);
    ASSERT_EQ(Game()->ActiveHints().size(), 1u);
    EXPECT_EQ(Game()->ActiveHints()[0].Id(), 3);

    TapItem(3);
    EXPECT_EQ(Found(), 3);
    // Both rewards come from the third target alone, the only one found after drops were enabled.
    EXPECT_EQ(Game()->Result()->DroppedItems(),
              (std::vector<ItemData>{ItemData(ItemType::Material, 101, 1), ItemData(ItemType::Ruby, 0, 5)}));

    // 1.8 s after the last find, the result screen of a stage that cost and saved nothing.
    RunFrames(static_cast<int>(1.7 * FramesPerSecond));
    // 102 frames after the find the game must still be waiting, which shows that the result screen
    // does not come early.
    EXPECT_EQ(Game()->State(), PuzzleGameState::WinWaitUntilEndAnimation);
    PuzzleResultPresenter* result = UntilResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Model()->Result(), Game()->Result());
    EXPECT_EQ(Game()->Result()->LevelAfter, 1);
    EXPECT_EQ(Game()->Result()->SpotLevelAfter, 1);
    EXPECT_FALSE(Game()->Result()->ShowPresentTutorial);
    EXPECT_EQ(User().GetItemCount(ItemType::Heart, 0), hearts);
    EXPECT_EQ(SavedUser(), saved);
}

// With the time scale at zero, a wait that counted scaled time would never end. Each of the three
// waits must therefore run on unscaled time and still take its stated length.
TEST_F(TutorialPuzzleSceneTest, TheFirstStagesWaitsRunOnTimeWithTheTimeScaleAtZero) {
    PlayFirstStageToTheHint();
    // Set only after the opening has been played, so that the popup and the first tap run at
    // normal speed and just the waits are put to the test.
    GetEngine().GetTime().SetTimeScale(0);
    struct Wait {
        Rule1State from;
        Rule1State to;
        double seconds;
    };
    // The rows follow the order of play, and each starts in the state that the step at the end of
    // the previous round leads to.
    for (const Wait& w : {Wait{Rule1State::WaitCollectItem1, Rule1State::IndicateBooster, 2.5},
                          Wait{Rule1State::WaitBooster, Rule1State::WaitTouchItem2, 2},
                          Wait{Rule1State::WaitCollectItem2, Rule1State::LastPopup, 2.5}}) {
        SCOPED_TRACE(static_cast<int>(w.to));
        ASSERT_EQ(State1(), w.from);
        // Stops 6 frames early and then allows 12: for 2.5 s the change must come after frame 144
        // and by frame 156, for 2 s after 114 and by 126.
        RunFrames(static_cast<int>(w.seconds * FramesPerSecond) - 6);
        EXPECT_EQ(State1(), w.from);
        ASSERT_TRUE(UntilState1(w.to, 12));
        // IndicateBooster does not end by itself. The hint click takes the rule to WaitBooster,
        // where the next row begins.
        if (w.to == Rule1State::IndicateBooster) {
            ASSERT_TRUE(_input.ClickButton(HintButton));
        }
        // In the same way, the tap on target 2 takes the rule to WaitCollectItem2 for the last
        // row.
        if (w.to == Rule1State::WaitTouchItem2) TapItem(2);
    }
    EXPECT_TRUE(Shown<TutorialPuzzlePopup>(1));
}

TEST_F(TutorialPuzzleSceneTest, TheSecondStageCountsEveryTapAndGlowsEveryNinetySecondsFromTheStart) {
    EnterStage(2, 2);
    ASSERT_TRUE(UntilPlaying());
    ASSERT_TRUE(RuleOf<TutorialPuzzleRule2>());
    ASSERT_TRUE(Shown<TutorialPuzzlePopup>());
    EXPECT_FALSE(Hud().GetParts().timeText->GetGameObject().ActiveSelf());

    // With the popup still open the helper time runs: at 90 s every target on show glows.
    RunFrames(90 * FramesPerSecond - 30);
    EXPECT_TRUE(Game()->ActiveHints().empty());
    RunFrames(31);
    std::vector<std::int32_t> glowing;
    for (const auto& glow : Game()->ActiveHints()) glowing.push_back(glow.Id());
    // The four targets on show all glow together, unlike the first stage, where one was left.
    EXPECT_EQ(glowing, (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(View().GetPuzzleItem(3)->IsHinting());
    // Item 5 is not among the targets on show, so it must stay dark.
    EXPECT_FALSE(View().GetPuzzleItem(5)->IsHinting());
    ClosePopup("tutorial_stage_2_1", "ui_ok");

    // Any target on show counts, in any order, and drops; no booster, no pause, a standing clock.
    TapItem(4);
    TapItem(1);
    EXPECT_EQ(Found(), 2);
    // One reward for each find, since this rule enables drops from the start.
    EXPECT_EQ(Game()->Result()->DroppedItems().size(), 2u);
    ASSERT_TRUE(_input.ClickButton(PauseButton));
    ASSERT_TRUE(_input.ClickButton(TimeButton));
    // Two frames give a wrongly opened window the time to appear before the stack is checked.
    RunFrames(2);
    EXPECT_TRUE(Stack().Empty());
    EXPECT_TRUE(Game()->ExtendTimeCount() == 0 && Game()->HintCount() == 0);
    EXPECT_EQ(Game()->State(), PuzzleGameState::Playing);
    // HasTimeLimit is false, so more than 90 s of play have taken nothing off the clock.
    EXPECT_EQ(Game()->Timer().RemainingSec(), 180);
}

TEST_F(TutorialPuzzleSceneTest, AWholeThirdStageWithATimeUpAndAContinueEndsWithThePresentTutorial) {
    const auto saved = SavedUser();
    // A clone, because the live character data could change during the stage and would then be
    // compared with itself.
    const CharacterSaveData resident = User().Character->GetCharacter(1).Clone();
    EnterStage(3, 3);
    ASSERT_TRUE(UntilPlaying());
    auto* rule = RuleOf<TutorialPuzzleRule3>();
    ASSERT_TRUE(rule);
    EXPECT_TRUE(Hud().GetParts().timeText->GetGameObject().ActiveSelf());

    // The clock's highlight is 130 wider and 250 higher than the clock, without an arrow.
    UIGuide& circle = *rule->GetGuides().uiGuideCircle;
    const engine::GameObject& clock = *View().GetParts().timeContainer;
    const Vector2 size = engine::RectTransform::Of(clock)->SizeDelta();
    EXPECT_EQ(circle.CurrentSize(), Vector2(size.x + 130, size.y + 250));
    EXPECT_EQ(circle.CurrentPosition(), WorldXY(clock));
    EXPECT_FALSE(circle.GetTransform().Find("Container")->GetGameObject().ActiveSelf());

    // Until the fourth popup has closed the clock stands and pause and extend time do nothing.
    ClosePopup("tutorial_stage_3_1", "ui_next");
    ClosePopup("tutorial_stage_3_2", "ui_next");
    ClosePopup("tutorial_stage_3_3", "ui_next");
    TutorialPuzzlePopup* last = Shown<TutorialPuzzlePopup>();
    ASSERT_TRUE(last);
    // 30 s is longer than the 20 s on the clock, so a running clock would have ended the stage
    // here.
    RunFrames(30 * FramesPerSecond);
    EXPECT_EQ(Game()->Timer().RemainingSec(), 20);
    // Called on the game itself, not through the HUD buttons, so it is the rule that has to refuse
    // both and not the popup lying over them.
    Game()->Pause();
    Game()->UseBooster(BoosterType::ExtendTime);
    EXPECT_EQ(Stack().Top(), last);
    EXPECT_EQ(Game()->ExtendTimeCount(), 1);
    ClosePopup("tutorial_stage_3_4", "ui_ok");
    EXPECT_EQ(rule->GetSubState(), TutorialPuzzleRule3::SubState::Finish);

    // Then the clock runs out; the one extend-time booster continues the stage.
    ASSERT_TRUE(RunUntil([&] { return Game()->State() == PuzzleGameState::Lose; }, 21 * FramesPerSecond));
    // The 20 s clock had 21 s to run out. Losing must then offer to continue, as one booster is
    // still in stock.
    TimeUpDialogPresenter* timeUp = Shown<TimeUpDialogPresenter>();
    ASSERT_TRUE(timeUp);
    ASSERT_TRUE(TapButton(timeUp->View()->GetParts().useItemButton));
    ASSERT_TRUE(RunUntil([&] { return Game()->State() == PuzzleGameState::Playing; }, 120));
    EXPECT_EQ(Game()->ExtendTimeCount(), 0);
    // A lower bound and not an exact value, because the clock is running again by the time it is
    // read.
    EXPECT_GE(Game()->Timer().RemainingSec(), 28);
    RunFrames(30);
    EXPECT_FALSE(Hud().GetParts().pauseScreen->GetGameObject().ActiveSelf());

    // Counts taps so that the loop gives up after ten if finds are not being registered.
    int taps = 0;
    while (Game()->State() == PuzzleGameState::Playing && taps < 10) {
        for (std::int32_t id : Game()->SubjectList())
            if (id != 0) {
                TapItem(id);
                ++taps;
                // The tap may have changed the list, so the walk stops here and a fresh list is
                // read after two frames.
                break;
            }
        RunFrames(2);
    }
    EXPECT_EQ(Found(), Game()->TargetCount());
    PuzzleResultPresenter* result = UntilResult();
    ASSERT_TRUE(result);
    const PuzzleResult& shown = *result->Model()->Result();
    EXPECT_TRUE(shown.ShowPresentTutorial);
    // The result shows one present more, while the user's own character, checked next, still has
    // the old count: the reward is shown but not given.
    EXPECT_EQ(shown.CharacterAfter.PresentCount(), resident.PresentCount() + 1);
    EXPECT_EQ(User().Character->GetCharacter(1).PresentCount(), resident.PresentCount());
    EXPECT_EQ(SavedUser(), saved);
}

TEST_F(TutorialPuzzleSceneTest, DecliningToContinueAtTheTimeUpGoesToTheTitle) {
    EnterStage(3, 3);
    ASSERT_TRUE(UntilPlaying());
    ClosePopup("tutorial_stage_3_1", "ui_next");
    ClosePopup("tutorial_stage_3_2", "ui_next");
    ClosePopup("tutorial_stage_3_3", "ui_next");
    ClosePopup("tutorial_stage_3_4", "ui_ok");
    // 21 s of frames cover the 20 s clock, which starts only when the fourth popup has closed.
    TimeUpDialogPresenter* timeUp = Shown<TimeUpDialogPresenter>(21 * FramesPerSecond);
    ASSERT_TRUE(timeUp);
    ASSERT_TRUE(TapButton(timeUp->View()->GetParts().giveUpButton));
    // Both conditions are needed, since the scene can already be active while its transition is
    // still running.
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Title" && !Change().IsTransitioning(); }, 600));
}

TEST_F(TutorialPuzzleSceneTest, GivingUpInThePauseWindowGoesHomeWithoutASave) {
    // The day's challenges drawn and saved already, as the home saves them when they are due.
    UserManager::Instance().UpdateDailyContents();
    // Taken after the daily update, so that the update's own save is not mistaken for one made by
    // giving up.
    const auto saved = SavedUser();
    EnterStage(3, 3);
    ASSERT_TRUE(UntilPlaying());
    for (const char* key : {"tutorial_stage_3_1", "tutorial_stage_3_2", "tutorial_stage_3_3"})
        ClosePopup(key, "ui_next");
    ClosePopup("tutorial_stage_3_4", "ui_ok");
    // One find first, so that there is progress which giving up could wrongly save.
    TapItem(Game()->SubjectList()[0]);
    ASSERT_TRUE(_input.ClickButton(PauseButton));
    PauseWindowPresenter* pause = Shown<PauseWindowPresenter>();
    ASSERT_TRUE(pause);
    EXPECT_EQ(Game()->State(), PuzzleGameState::Pause);
    ASSERT_TRUE(TapButton(pause->View()->GetParts().giveUpButton));
    GiveUpDialogPresenter* giveUp = Shown<GiveUpDialogPresenter>();
    ASSERT_TRUE(giveUp);
    ASSERT_TRUE(TapButton(giveUp->View()->GetParts().giveUp));
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Home" && !Change().IsTransitioning(); }, 600));
    EXPECT_EQ(SavedUser(), saved);
}

// Rule 4 has no component, so the factory returns null and the game falls back to
// TutorialPlainRule: no popups, a visible running clock, and pause and booster available at once.
TEST_F(TutorialPuzzleSceneTest, ARuleNumberWithoutARulePlaysByThePlainRule) {
    EnterStage(3, 4);
    ASSERT_TRUE(UntilPlaying());
    ASSERT_TRUE(RuleOf<TutorialPlainRule>());
    RunFrames(5);
    EXPECT_TRUE(Stack().Empty());
    EXPECT_TRUE(Hud().GetParts().timeText->GetGameObject().ActiveSelf());
    RunFrames(2 * FramesPerSecond);
    // 125 frames have passed, a little over 2 s, so a 20 s clock must be at 18 or below.
    EXPECT_LE(Game()->Timer().RemainingSec(), 18);
    // Takes the second listed target first, as the plain rule asks for no order.
    TapItem(Game()->SubjectList()[1]);
    EXPECT_EQ(Found(), 1);
    ASSERT_TRUE(_input.ClickButton(TimeButton));
    EXPECT_EQ(Game()->ExtendTimeCount(), 0);
    ASSERT_TRUE(_input.ClickButton(PauseButton));
    EXPECT_TRUE(Shown<PauseWindowPresenter>());
}

TEST_F(TutorialPuzzleSceneTest, ThePopupIsOnScreenAtOnceAndItsButtonOrTheBackKeyClosesItWithOk) {
    // The flag picks both the way of closing and the page style, so each pass also checks the
    // matching button text.
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "button");
        auto& popup = Stack().Open<TutorialPuzzlePopup>(
            Nimbel::UI::GlobalCanvas::Prefabs().TutorialPuzzlePopup,
            [back](TutorialPuzzlePopup& opened) { opened.Show("tutorial_stage_3_1", back); });
        std::vector<UIDialogResult> answers;
        popup.ChainOnDialogClosed([&](UIDialogResult answer) { answers.push_back(answer); });
        RunFrames(1);
        auto* animation = popup.GetGameObject().GetComponent<Nimbel::UI::ViewAnimation>();
        // After a single frame the popup must be active with no opening animation running.
        EXPECT_FALSE(animation->IsRunningAnimation());
        EXPECT_TRUE(popup.GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(popup.GetParts().buttonText->GetText(), TextManager::Get(back ? "ui_next" : "ui_ok"));
        if (back)
            PressBack();
        else
            ASSERT_TRUE(TapButton(popup.GetParts().next));
        ASSERT_TRUE(RunUntil([] { return Stack().Empty(); }, 120));
        // Comparing the whole list also proves that the callback came exactly once, and the back
        // key has to answer Ok, not a cancel.
        EXPECT_EQ(answers, std::vector<UIDialogResult>{UIDialogResult::Ok});
    }
}

}  // namespace
