/*
 * These tests drive the puzzle scene through its real entry path: a stage is put into the
 * transition parameters, the scene is loaded, and frames are run until the game plays or a
 * condition holds. Input goes in as taps, the Escape key and app pauses, and the outcome is read
 * from the model's state, the HUD's objects and two kinds of recorder. Dialogs stands in for the
 * windows and logs each opening, while TutorialGame and its factory log the calls the scene makes
 * on a tutorial. Since the logs grow over a whole test, comparing one in full also proves that
 * nothing else was opened or called.
 */
#include "puzzle/scene/PuzzlePresenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/CommonMessage.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/AppPause.h"
#include "puzzle/FallbackStage.h"
#include "puzzle/scene/TutorialPuzzle.h"
#include "puzzle/testing/LevelBuilder.h"
#include "puzzle/testing/PuzzleSceneFixture.h"

namespace {

using engine::Rect;
using engine::Vector2;
using puzzle::testing::ItemSpec;

// The windows a game opens, recorded; the pause window stays open until the test answers it.
struct Dialogs final : puzzle::IPuzzleDialogs {
    std::vector<std::string> opened;
    // The answer callback of the last pause window. Calling it with true resumes the game, and
    // until then the game stays paused.
    std::function<void(bool)> pauseWindow;

    void OpenModeIntroduction(const std::string&, const std::vector<std::string>&,
                              std::function<void(UIDialogResult)> onClosed) override {
        // The introduction is answered at once, so the opening never waits for a player. It is
        // still logged, so a test that expects an empty log also proves that no mode window came
        // up.
        opened.push_back("mode");
        onClosed(UIDialogResult::Ok);
    }
    void OpenPauseWindow(std::function<void(bool)> onResume) override {
        opened.push_back("pause");
        pauseWindow = std::move(onResume);
    }
    void OpenGiveUpDialog(const std::vector<ItemData>&, std::int32_t,
                          std::function<void(UIDialogResult)>) override {
        opened.push_back("give up");
    }
    void OpenTimeUpDialog(const std::vector<ItemData>&, std::int32_t, std::int32_t,
                          std::function<void(UIDialogResult)>) override {
        // The callback is dropped, so the game stays in its lost state for the rest of the test.
        opened.push_back("time up");
    }
    void OpenResult(std::shared_ptr<PuzzleResult>) override { opened.push_back("result"); }
};

class PuzzlePresenterTest : public puzzle::testing::PuzzleSceneFixture {
protected:
    void SetUp() override {
        PuzzleSceneFixture::SetUp();
        // The service works on this test's own object, which is why the tests can read what was
        // opened from the dialogs member afterwards.
        puzzle::PuzzleServices::Dialogs.Set(dialogs);
    }
    void TearDown() override {
        // The app's pause state is static and outlives the scene. The tutorial test ends with the
        // app still paused, and without this reset the next test would start that way.
        engine::AppPause::Reset();
        PuzzleSceneFixture::TearDown();
    }
    void PressBack() { input.PressKey(engine::KeyCode::Escape); }

    Dialogs dialogs;
};

// Five items spread over the stage; the hit test's cases move them next to one tapped point.
std::unique_ptr<engine::GameObject> FiveItems() {
    // The ids run from 1 in list order, so a hit list in level order reads as ascending ids.
    return puzzle::testing::MakeLevel({{1, Rect(-8, 3, 1, 1)},
                                       {2, Rect(-6, 3, 1, 1)},
                                       {3, Rect(-4, 3, 1, 1)},
                                       {4, Rect(-2, 3, 1, 1)},
                                       {5, Rect(0, 3, 1, 1)}});
}

TEST_F(PuzzlePresenterTest, ATapListsTheItemsUnderItsPointInLevelOrderWithTheLeftAndBottomEdgesIn) {
    UseLevel(FiveItems);
    Enter(Stage(4, 300));
    ASSERT_TRUE(UntilPlaying());
    std::vector<std::vector<std::int32_t>> published;
    auto subscription = View().OnTouchScreenObservable().Subscribe(
        [&](const PuzzleTouchData& touch) { published.push_back(touch.HitItems); });

    // A tap on nothing is published with no items: the model counts it as a miss.
    const Vector2 screen{700, 400};
    input.Tap(screen);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_TRUE(published[0].empty());
    EXPECT_EQ(Model()->State(), PuzzleGameState::Playing);
    // The world point is taken from the view's own conversion of the first tap, so the rectangles
    // below fit it whatever the camera's zoom and position are.
    const engine::Vector3 w = View().LastTouchData().WorldPoint;

    // Rectangles whose edges lie exactly on the tapped point, and one that holds it inside.
    auto ending = [](float at, float size) {
        // Subtracting and adding back the size can round to a neighbour of the wanted edge. The
        // start is therefore moved one float at a time, first down while the sum is too large,
        // then up while it is too small, until start + size is exactly the tapped coordinate.
        float start = at - size;
        while (start + size > at) start = std::nextafter(start, -1e9f);
        while (start + size < at) start = std::nextafter(start, 1e9f);
        return start;
    };
    const Rect rects[] = {
        Rect(w.x, w.y - 0.5f, 1, 1),                 // 1: its left edge
        Rect(ending(w.x, 1), w.y - 0.5f, 1, 1),      // 2: its right edge
        Rect(w.x - 0.5f, w.y, 1, 1),                 // 3: its bottom edge
        Rect(w.x - 0.5f, ending(w.y, 1), 1, 1),      // 4: its top edge
        Rect(w.x - 0.25f, w.y - 0.25f, 0.5f, 0.5f),  // 5: inside, over 1 and 3
    };
    // Only the rectangle changes, as each item keeps its id and renderer. Item 3, for example,
    // gets rects[2].
    for (std::int32_t id = 1; id <= 5; ++id) {
        Tarka::PuzzleItem* item = View().GetPuzzleItem(id);
        ASSERT_TRUE(item);
        item->SetData(id, item->SpriteRenderer(), rects[id - 1]);
    }
    // If rounding left these sums off by even one float, the right and top edges would no longer
    // lie on the point and the expectation below would test something else.
    ASSERT_EQ(rects[1].x + rects[1].width, w.x);
    ASSERT_EQ(rects[3].y + rects[3].height, w.y);

    input.Tap(screen);
    ASSERT_EQ(published.size(), 2u);
    // A rectangle holds its start but not its end. With a tapped x of 2, item 1 covers 2 up to 3
    // and is hit, while item 2 covers 1 up to 2 and is not. Items 3 and 4 show the same for y, and
    // item 5 shows that one hit does not hide the others.
    EXPECT_EQ(published[1], (std::vector<std::int32_t>{1, 3, 5}));
    // A second tap on the place of an item found by the first still lists it.
    RunFrames(1);
    input.Tap(screen);
    EXPECT_EQ(published.back(), (std::vector<std::int32_t>{1, 3, 5}));
}

TEST_F(PuzzlePresenterTest, TheLoadingFlagHoldsFromWakeUntilJustBeforeTheOpening) {
    EXPECT_FALSE(TransitionParameter::Instance().IsSceneLoading);
    TransitionParameter::Instance().StageData = Stage(6, 120);
    // The scene is loaded directly here, because the test has to step in between the model's
    // creation and its OnInit event.
    ASSERT_TRUE(GetEngine().GetScenes().LoadScene(PuzzlePresenter::SceneName));
    // One frame is enough for the model to exist but too early for OnInit, so the subscription
    // below still catches the event.
    RunFrames(1);
    ASSERT_TRUE(Model());
    EXPECT_TRUE(TransitionParameter::Instance().IsSceneLoading);
    std::vector<bool> loadingAtInit;
    auto subscription = Model()->OnInit().Subscribe(
        [&](PuzzleModel*) { loadingAtInit.push_back(TransitionParameter::Instance().IsSceneLoading); });

    RunUntil([&] { return !loadingAtInit.empty(); }, 60);
    // This also covers a timeout of the wait above, which would leave the list empty, and a second
    // OnInit, which would make it longer.
    ASSERT_EQ(loadingAtInit, std::vector<bool>{true});
    // Cleared in the same frame, with the opening on screen and the game not started yet.
    EXPECT_FALSE(TransitionParameter::Instance().IsSceneLoading);
    EXPECT_TRUE(Hud().GetParts().openingBack->GetGameObject().ActiveSelf());
    EXPECT_EQ(Model()->State(), PuzzleGameState::NotStart);
    EXPECT_TRUE(View().IsSetUp());
    ASSERT_TRUE(UntilPlaying());
}

TEST_F(PuzzlePresenterTest, ASceneWithoutAStagePlaysTheFallbackStage) {
    // A default Stage carries no choice of level, so the presenter has to fill in the fallback
    // stage itself.
    Enter(TransitionParameter::Stage{});
    ASSERT_TRUE(Model());
    EXPECT_EQ(Model()->PuzzleParameter, FallbackStage());
    EXPECT_EQ(Model()->StageMaster()->id, 301);
    // The shipped level 1 of background 1: ten of its items are asked for in 300 s, in words.
    ASSERT_TRUE(View().Level());
    EXPECT_EQ(View().Level()->GetGameObject().Name(), "Level1-1");
    EXPECT_EQ(Model()->TargetCount(), 10);
    EXPECT_EQ(Model()->Timer().RemainingSec(), 300);
    EXPECT_TRUE(Hud().GetParts().subjectNames[0]->GetParts().label->GetGameObject().ActiveSelf());
}

TEST_F(PuzzlePresenterTest, TheBackKeyPausesOnlyInPlayAndGoesToADialogOnTheStack) {
    Enter(Stage(4, 300));
    PressBack();  // during the opening
    EXPECT_TRUE(dialogs.opened.empty());
    ASSERT_TRUE(UntilPlaying());

    // A dialog on the stack takes the key; the game goes on.
    bool closed = false;
    Nimbel::UI::GlobalCanvas::ShowMessage("", "note", [&](UIDialogResult) { closed = true; });
    RunFrames(30);
    PressBack();
    // The key has to close the message. The wait lasts until its callback has run and the stack is
    // empty, because a dialog still on the stack would take the next key press too.
    RunUntil([&] { return closed && Stack().Empty(); }, 120);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(dialogs.opened.empty());
    EXPECT_EQ(Model()->State(), PuzzleGameState::Playing);

    PressBack();
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"pause"});
    EXPECT_EQ(Model()->State(), PuzzleGameState::Pause);
    EXPECT_TRUE(Hud().GetParts().pauseScreen->GetGameObject().ActiveSelf());
    dialogs.pauseWindow(true);
    EXPECT_EQ(Model()->State(), PuzzleGameState::Playing);

    // After the win the key does nothing.
    while (Model()->State() == PuzzleGameState::Playing) {
        PuzzleTouchData tap;
        // An id of 0 marks a slot without a target. Each assignment replaces the hit list, so one
        // pass taps a single item, the last target shown. With slots {7, 0, 9, 0} the tap would
        // carry only 9.
        for (std::int32_t id : Model()->SubjectList())
            if (id != 0) tap.HitItems = {id};
        Model()->TouchScreen(tap);
        RunFrames(1);
    }
    // The key is tried twice, right after the win and again once the result window has had 150
    // frames to open.
    PressBack();
    RunFrames(150);
    EXPECT_EQ(Model()->State(), PuzzleGameState::Win);
    PressBack();
    // The single "pause" is the one from earlier in the test, so neither press after the win added
    // another.
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"pause", "result"}));
}

TEST_F(PuzzlePresenterTest, TheBackKeyAfterTimeUpDoesNothing) {
    Enter(Stage(4, 5));
    ASSERT_TRUE(UntilPlaying());
    // Nothing is tapped, so the time limit of 5 runs out by itself within these frames.
    ASSERT_TRUE(RunUntil([&] { return Model()->State() == PuzzleGameState::Lose; }, 400));
    PressBack();
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"time up"});
}

TEST_F(PuzzlePresenterTest, SendingTheAppAwayInPlayOpensThePauseWindowWhichStaysOnReturn) {
    Enter(Stage(4, 300));
    engine::AppPause::SetPaused(true);  // during the opening: nothing
    engine::AppPause::SetPaused(false);
    EXPECT_TRUE(dialogs.opened.empty());
    ASSERT_TRUE(UntilPlaying());
    engine::AppPause::SetPaused(true);
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"pause"});
    // Coming back must not resume the game. The window's callback is never called here, so the
    // model has to stay in Pause.
    engine::AppPause::SetPaused(false);
    RunFrames(30);
    EXPECT_EQ(Model()->State(), PuzzleGameState::Pause);
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{"pause"});
}

// The tutorial's game as its subsystem would bring it: the shipped level, four named targets, and a
// record of what the scene asked of it.
struct TutorialGame final : puzzle::ITutorialPuzzle {
    // The calls in the order they came, which lets the tests check the sequence as well as the
    // calls themselves.
    std::vector<std::string> calls;
    std::vector<std::int32_t> subjects{1, 2, 3, 4};
    engine::Component* rule = nullptr;
    engine::Subject<ITutorialPuzzle*> onInit;
    PuzzleEventProperty events;
    ::PuzzleAssetBundle assets;

    void Init() override {
        calls.push_back("init");
        // The bundle is loaded before the event goes out, so a subscriber that sets up the view
        // from it finds the level there.
        assets.LoadAssetBundle(1, 1, true);
        onInit.OnNext(this);
    }
    // The tutorial's game has no stage row, so the scene has to set itself up without one.
    std::shared_ptr<const SpotStageMaster> StageMaster() const override { return nullptr; }
    engine::Observable<ITutorialPuzzle*> OnInit() const override { return onInit.AsObservable(); }
    PuzzleEventProperty& EventProperty() override { return events; }
    ::PuzzleAssetBundle& PuzzleAssetBundle() override { return assets; }
    std::int32_t TargetCount() const override { return 4; }
    const std::vector<std::int32_t>& SubjectList() const override { return subjects; }
    void InitRule(engine::Component* r) override {
        calls.push_back("rule");
        rule = r;
    }
    void StartGame() override { calls.push_back("start"); }
    // Left out of the record on purpose: it can be called every frame, and its entries would drown
    // the calls that the tests compare.
    void UpdateModel() override {}
    void TouchScreen(const PuzzleTouchData&) override { calls.push_back("tap"); }
    void UseBooster(BoosterType) override { calls.push_back("booster"); }
    void Pause() override { calls.push_back("pause"); }
    void DisposeAssetBundle() override { calls.push_back("dispose"); }
};

struct TutorialGames final : puzzle::ITutorialPuzzleFactory {
    // Created up front and handed out by CreateModel, so the test holds the very game that the
    // scene plays.
    std::shared_ptr<TutorialGame> game = std::make_shared<TutorialGame>();
    std::vector<std::int32_t> rules;
    puzzle::TutorialRuleNodes nodes;
    engine::GameObject* ruleObject = nullptr;

    std::shared_ptr<puzzle::ITutorialPuzzle> CreateModel() override { return game; }
    engine::Component* AddPuzzleRule(std::int32_t ruleNumber, const puzzle::TutorialRuleNodes& n,
                                     engine::Transform& parent) override {
        rules.push_back(ruleNumber);
        nodes = n;
        ruleObject = &engine::Engine::Instance().CreateObject("Rule", &parent);
        // Any component can stand for the rule here. The test only compares its address with the
        // one that InitRule receives.
        return &ruleObject->GetTransform();
    }
};

TEST_F(PuzzlePresenterTest, ATutorialChangePlaysTheTutorialsGameWithItsRuleAndNoFallbackStage) {
    TutorialGames tutorials;
    puzzle::PuzzleServices::TutorialPuzzles.Set(tutorials);
    TransitionParameter::Instance().IsTutorialTransition = true;
    Enter(TransitionParameter::Stage{.TutorialPuzzleRule = 3});
    ASSERT_TRUE(Presenter()->TutorialModel());
    TutorialGame& game = *tutorials.game;
    EXPECT_EQ(game.PuzzleParameter.Id, 0);
    // Model() covers the normal game only, so it is null while the tutorial's game plays.
    EXPECT_FALSE(Model());
    // Every slot shows its name, with no suggestion, whatever the mode.
    EXPECT_EQ(Hud().GetParts().subjectNames[2]->GetParts().label->GetText(), PuzzleView::GetItemName(3));
    EXPECT_FALSE(Hud().GetParts().subjectNames[2]->GetParts().suggestionBase->GetGameObject().ActiveSelf());
    EXPECT_EQ(tutorials.rules, std::vector<std::int32_t>{3});
    EXPECT_EQ(tutorials.nodes.timeButton, &Hud().TimeButton()->GetGameObject());
    EXPECT_EQ(tutorials.nodes.timeBase, View().GetParts().timeContainer.Get());
    EXPECT_EQ(game.rule, &tutorials.ruleObject->GetTransform());
    EXPECT_FALSE(TransitionParameter::Instance().IsSceneLoading);
    // The rule is handed over before the game starts, and the start waits for the opening to
    // finish.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"init", "rule"}));

    RunFrames(300);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"init", "rule", "start"}));
    // The back key and the app's pause leave the tutorial alone; its pause button reaches it.
    PressBack();
    engine::AppPause::SetPaused(true);
    EXPECT_EQ(game.calls.back(), "start");
    ASSERT_TRUE(input.ClickButton("PuzzleCanvas/HUD/Top/PauseButton"));
    EXPECT_EQ(game.calls.back(), "pause");
    EXPECT_TRUE(dialogs.opened.empty());
    // Other rule numbers make no rule.
    EXPECT_EQ(View().AddPuzzleRule(0), nullptr);
    // 0 and 4 are refused by the view itself: the factory is not asked, so its record still holds
    // just the 3 from the start.
    EXPECT_EQ(View().AddPuzzleRule(4), nullptr);
    EXPECT_EQ(tutorials.rules, std::vector<std::int32_t>{3});
}

TEST_F(PuzzlePresenterTest,
       ATutorialChangeWithoutTheTutorialsGameFailsItsSetUpInsteadOfPlayingTheNormalGame) {
    // The stage below would be playable, but the tutorial flag is set and no tutorial factory is
    // registered, so there is no game of either kind.
    TransitionParameter::Instance().IsTutorialTransition = true;
    Enter(Stage(4, 300));
    EXPECT_FALSE(Presenter()->Game());
    EXPECT_FALSE(Model());
    RunFrames(5);
    EXPECT_TRUE(Presenter()->SetUpFailed());
    // A failed set-up has to clear the loading flag as well, not only a game that reaches its
    // opening.
    EXPECT_FALSE(TransitionParameter::Instance().IsSceneLoading);
}

}  // namespace
